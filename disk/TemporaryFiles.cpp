#include "disk/TemporaryFiles.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <QCryptographicHash>
#include <QList>
#include <QRandomGenerator>
#include <unistd.h>

namespace TemporaryFiles
{

namespace
{

constexpr char Prefix[] = ".kwib-";

// A host name may hold any bytes, and up to 64 of them: the tag holds neither.
QByteArray hostTag(const QByteArray &hostName)
{
    return QCryptographicHash::hash(hostName, QCryptographicHash::Sha1).toHex().left(8);
}

QByteArray thisHost()
{
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return QByteArray();
    return QByteArray(name);
}

QByteArray randomPart()
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray part;
    for (int i = 0; i < 6; ++i)
        part.append(Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))]);
    return part;
}

// Whether a file named name was left by a process of the host tagged host that no longer runs.
bool leftBehind(const QByteArray &name, const QByteArray &host)
{
    if (!name.startsWith(Prefix))
        return false;
    const QList<QByteArray> parts = name.sliced(sizeof Prefix - 1).split('-');
    if (parts.size() != 3 || parts[0] != host)
        return false;
    bool isNumber = false;
    const qint64 pid = parts[1].toLongLong(&isNumber);
    if (!isNumber || pid <= 0 || pid > INT_MAX)
        return false;
    // Any other answer, such as EPERM for another user's process, means the process is there.
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

QByteArray name(const QByteArray &hostName, qint64 pid)
{
    return Prefix + hostTag(hostName) + '-' + QByteArray::number(pid) + '-' + randomPart();
}

QByteArray nameForThisProcess()
{
    return name(thisHost(), ::getpid());
}

QByteArray keptName()
{
    return nameForThisProcess() + "-whole";
}

void removeLeftovers(const QByteArray &directory)
{
    // Read by name alone: a collection on a network disk can hold thousands of other files.
    const std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(directory.constData()), ::closedir);
    if (!dir)
        return;
    const QByteArray host = hostTag(thisHost());
    while (const dirent *entry = ::readdir(dir.get())) {
        if (leftBehind(QByteArray(entry->d_name), host))
            ::unlinkat(::dirfd(dir.get()), entry->d_name, 0);
    }
}

} // namespace TemporaryFiles
