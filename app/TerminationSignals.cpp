#include "app/TerminationSignals.h"

#include "disk/SystemError.h"

#include <cerrno>
#include <csignal>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <sys/socket.h>
#include <unistd.h>

namespace
{

// The end of the socket pair the handler writes to.
int signalledEnd = -1;

void onTerminationSignal(int)
{
    const int savedErrno = errno;
    const char byte = 0;
    // Never blocks: a full socket already holds a request to end.
    (void)!::write(signalledEnd, &byte, 1);
    errno = savedErrno;
}

} // namespace

std::optional<QString> endCleanlyOnTerminationSignals()
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) != 0)
        return QStringLiteral("SIGTERM and SIGHUP end the program at once: %1").arg(systemErrorText(errno));
    signalledEnd = ends[0];
    auto *notifier = new QSocketNotifier(ends[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] {
        char bytes[64];
        while (::read(int(notifier->socket()), bytes, sizeof bytes) > 0) {
        }
        // Not quit(): a window may refuse to close, as the import dialog does while it imports.
        QCoreApplication::exit(0);
    });
    for (const int number : {SIGTERM, SIGHUP}) {
        struct sigaction action = {};
        if (::sigaction(number, nullptr, &action) == 0 && action.sa_handler == SIG_IGN)
            continue;
        action = {};
        action.sa_handler = onTerminationSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(number, &action, nullptr);
    }
    return std::nullopt;
}
