// Stands in for a window manager's part in minimising, on an X server that has none: waits for a
// client's request to be iconified (the WM_CHANGE_STATE message of the ICCCM), then unmaps that
// window and marks it iconic, as a window manager does, and ends. Requests to map or move windows
// that arrive meanwhile are let through unchanged. Prints "ready" once it listens.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <unistd.h>

namespace
{

void passOn(Display *display, const XEvent &event)
{
    if (event.type == MapRequest) {
        XMapWindow(display, event.xmaprequest.window);
    } else if (event.type == ConfigureRequest) {
        const XConfigureRequestEvent &request = event.xconfigurerequest;
        XWindowChanges changes{
            request.x,     request.y,     request.width, request.height, request.border_width,
            request.above, request.detail};
        XConfigureWindow(display, request.window, unsigned(request.value_mask), &changes);
    }
}

} // namespace

int main()
{
    // A run that never sees the request fails instead of hanging its test.
    alarm(60);
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return 2;
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(display, False);
    std::puts("ready");
    std::fflush(stdout);

    const Atom changeState = XInternAtom(display, "WM_CHANGE_STATE", False);
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != ClientMessage || event.xclient.message_type != changeState ||
            event.xclient.data.l[0] != IconicState) {
            passOn(display, event);
            continue;
        }
        const Window window = event.xclient.window;
        XUnmapWindow(display, window);
        const long state[2] = {IconicState, None};
        XChangeProperty(display, window, wmState, wmState, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(state), 2);
        XSync(display, False);
        XCloseDisplay(display);
        return 0;
    }
}
