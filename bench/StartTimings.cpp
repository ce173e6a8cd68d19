#include "bench/StartTimings.h"

#include "bench/Measure.h"
#include "bench/ResultLine.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <poll.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <set>
#include <vector>
// Last: its macros would clash with Qt's names.
#include <X11/Xlib.h>

namespace
{

const char ChildFlag[] = "--one-label-window";
constexpr int Width = 563;
constexpr int Height = 401;
constexpr int TimeoutMs = 30000;

// A window can be gone before its events are read; that is no fault here.
int ignoreXError(Display *, XErrorEvent *)
{
    return 0;
}

// Milliseconds from starting the command to the map of its main-window-sized window; -1 when it
// never came.
double msToMapped(Display *display, const QString &command, const QStringList &arguments,
                  const QProcessEnvironment &environment, const QString &directory)
{
    // What earlier runs left in the queue is not this run's.
    XSync(display, True);
    std::set<Window> sized;
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(directory);
    QElapsedTimer clock;
    clock.start();
    child.start(command, arguments);
    double ms = -1;
    while (ms < 0 && clock.elapsed() < TimeoutMs) {
        while (ms < 0 && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify && event.xcreatewindow.width == Width &&
                event.xcreatewindow.height == Height) {
                sized.insert(event.xcreatewindow.window);
                // A window manager maps a frame around it; the window's own map reaches us this way.
                XSelectInput(display, event.xcreatewindow.window, StructureNotifyMask);
            } else if (event.type == MapNotify && sized.count(event.xmap.window) > 0) {
                ms = double(clock.nsecsElapsed()) / 1e6;
            }
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        if (ms < 0)
            poll(&connection, 1, 10);
    }
    child.kill();
    child.waitForFinished();
    return ms;
}

} // namespace

namespace StartTimings
{

bool isChildCall(int argc, char **argv)
{
    return argc == 2 && std::strcmp(argv[1], ChildFlag) == 0;
}

int runChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setFixedSize(Width, Height);
    new QLabel(QStringLiteral("Kwib 2"), &window);
    window.show();
    return QApplication::exec();
}

void report(const QString &startDir, int runs)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/kwib2");
    Display *display = XOpenDisplay(nullptr);
    if (!display || !QFileInfo(program).isExecutable()) {
        std::fprintf(stderr, "kwib-bench: op=start needs an X display and kwib2 beside kwib-bench\n");
        if (display)
            XCloseDisplay(display);
        return;
    }
    XSetErrorHandler(ignoreXError);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    // A runtime directory of its own, so the program's single-copy check never meets a running copy;
    // in memory, as a desktop session's is, so its lock is not timed waiting for a disk.
    const QString inMemory = QStringLiteral("/dev/shm");
    const auto runtime =
        QDir(inMemory).exists()
            ? std::make_unique<QTemporaryDir>(inMemory + QStringLiteral("/kwib-bench-XXXXXX"))
            : std::make_unique<QTemporaryDir>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime->path());

    std::vector<double> started;
    std::vector<double> oneLabel;
    for (int r = 0; r <= runs; ++r) {
        const double programMs = msToMapped(display, program, {startDir}, environment, startDir);
        const double labelMs = msToMapped(display, QCoreApplication::applicationFilePath(),
                                          {QString::fromLatin1(ChildFlag)}, environment, startDir);
        if (programMs < 0 || labelMs < 0) {
            std::fprintf(stderr, "kwib-bench: op=start: a window was never mapped\n");
            break;
        }
        if (r == 0)
            continue; // the warm-up
        started.push_back(programMs);
        oneLabel.push_back(labelMs);
    }
    XCloseDisplay(display);
    if (started.empty())
        return;
    printResultLine(QStringLiteral("start"), 0, Measure::median(started), Measure::median(oneLabel),
                    Measure::peakRssMb());
}

} // namespace StartTimings
