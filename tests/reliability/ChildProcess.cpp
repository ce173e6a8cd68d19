/*
 * Forks the test process, runs a function in the child and carries its values back through a pipe
 * as a serialized map. The parent reads until the pipe closes, then reaps the child and turns a
 * timeout, a signal or a nonzero exit status into a failure text. The remaining functions prepare
 * for such a run: one gives files to the unprivileged user beforehand, the other caps memory from
 * inside the child.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <grp.h>
#include <poll.h>
#include <QDataStream>
#include <QDirIterator>
#include <QFile>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

constexpr uid_t Nobody = 65534;
// A hung child fails its test instead of blocking the run; generous for a loaded machine.
constexpr int ChildTimeoutMs = 180'000;

bool becomeUnprivileged()
{
    // The user is changed last: once root is given up, the process may no longer change its
    // groups.
    return setgroups(0, nullptr) == 0 && setgid(Nobody) == 0 && setuid(Nobody) == 0;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    // A pipe can take fewer bytes than offered, so done tracks how far the report got and the rest
    // is offered again.
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

[[noreturn]] void runChild(int fd, ChildUser user, const std::function<QVariantMap()> &body)
{
    if (user == ChildUser::Unprivileged && geteuid() == 0 && !becomeUnprivileged())
        _exit(3);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << body();
    // Status 0 promises that the whole report was written; the parent decodes the bytes only after
    // seeing it.
    _exit(writeAll(fd, bytes) ? 0 : 4);
}

// Reads to the end of the pipe; false when the child took too long.
bool readAll(int fd, QByteArray &bytes)
{
    char chunk[65536];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        // The timeout starts anew for each wait, so it limits how long the child may stay silent,
        // not its total running time.
        const int ready = poll(&p, 1, ChildTimeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return true;
        bytes.append(chunk, n);
    }
}

qint64 addressSpaceInUse()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The value is given in kB: "VmSize: 2048 kB" leaves "2048" after the cuts and returns
        // 2097152 bytes.
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

QString describeStatus(int status)
{
    if (WIFSIGNALED(status))
        return QStringLiteral("child killed by signal %1").arg(WTERMSIG(status));
    if (WEXITSTATUS(status) == 3)
        return QStringLiteral("child could not become the user nobody");
    return QStringLiteral("child exited with status %1").arg(WEXITSTATUS(status));
}

} // namespace

ChildReport runInChild(ChildUser user, const std::function<QVariantMap()> &body)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {{}, QStringLiteral("no pipe")};
    const pid_t child = fork();
    if (child < 0)
        return {{}, QStringLiteral("no fork")};
    if (child == 0) {
        close(fds[0]);
        runChild(fds[1], user, body);
    }
    // The parent must drop its own copy of the write end, or the pipe would never report its end
    // after the child exits.
    close(fds[1]);
    QByteArray bytes;
    // Reading comes before waiting: a child whose report is larger than the pipe's buffer blocks
    // in write until someone reads.
    const bool ended = readAll(fds[0], bytes);
    close(fds[0]);
    // A child that ran out of time must be killed before waitpid, which would otherwise wait for
    // it without limit.
    if (!ended)
        kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!ended)
        return {{}, QStringLiteral("child did not finish within %1 s").arg(ChildTimeoutMs / 1000)};
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {{}, describeStatus(status)};
    ChildReport report;
    QDataStream in(bytes);
    in >> report.values;
    if (in.status() != QDataStream::Ok)
        report.failure = QStringLiteral("child sent an unreadable report");
    return report;
}

void handOverToChild(const QString &path)
{
    if (geteuid() != 0)
        return;
    const auto give = [](const QString &entry) {
        // lchown changes a symbolic link itself, so nothing outside path changes owner through a
        // link.
        if (lchown(QFile::encodeName(entry).constData(), Nobody, Nobody) != 0)
            qFatal("cannot hand %s to nobody", qPrintable(entry));
    };
    give(path);
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        give(it.next());
}

void limitAddressSpace(qint64 headroom)
{
    const qint64 inUse = addressSpaceInUse();
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = rlim_t(inUse + headroom);
    // A failed measurement is -1 and is caught before setrlimit is called, so the limit computed
    // from it is never applied.
    if (inUse < 0 || setrlimit(RLIMIT_AS, &limit) != 0)
        qFatal("cannot limit the address space");
}
