#include "app/SingleInstance.h"

#include "core/Ports.h"
#include "disk/SystemError.h"

#include <cerrno>
#include <fcntl.h>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QStringList>
#include <QTextStream>
#include <QThread>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{

// Qt refuses a socket path that fills sun_path to its last byte, though the NUL would fit.
bool fitsSocketAddress(const QString &path)
{
    return QFile::encodeName(path).size() < qsizetype(sizeof(sockaddr_un::sun_path)) - 1;
}

// Empty when directory can hold a lock file, made when missing and kept to its owner; otherwise
// why not.
QString lockDirectoryProblem(const QString &directory)
{
    if (QDir().mkpath(directory)) {
        QFile::setPermissions(directory, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return {};
    }
    if (QFileInfo::exists(directory))
        return QStringLiteral("'%1' is not a directory").arg(directory);
    return QStringLiteral("'%1' cannot be created").arg(directory);
}

// What a look at a lock file found.
enum class LockFound { Held, Free, Forming, Removed, Gone, Untestable, Unremovable };

// What a look does with a lock file nobody holds; an empty one is Forming unless it is removed.
enum class IfFree { Keep, RemoveUnlessEmpty, Remove };

// QLockFile holds a flock on its file for as long as it is locked, so a lock is held exactly when
// its flock cannot be taken, whatever the file says: a pid, another host or nothing. Ours lasts only
// as long as the look. A free lock is removed under it once the path is seen to still name the file
// looked at, so a lock another copy has just made in its place is never removed.
LockFound lookAtLock(const QByteArray &path, IfFree ifFree, int &error)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return error == ENOENT ? LockFound::Gone : LockFound::Untestable;
    }
    LockFound found = LockFound::Removed;
    struct stat opened = {};
    struct stat named = {};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error = errno;
        found = error == EWOULDBLOCK ? LockFound::Held : LockFound::Untestable;
    } else if (ifFree == IfFree::Keep) {
        found = LockFound::Free;
    } else if (::fstat(fd, &opened) != 0 || ::stat(path.constData(), &named) != 0 ||
               named.st_ino != opened.st_ino || named.st_dev != opened.st_dev) {
        found = LockFound::Gone;
    } else if (opened.st_size == 0 && ifFree == IfFree::RemoveUnlessEmpty) {
        found = LockFound::Forming;
    } else if (::unlink(path.constData()) != 0) {
        error = errno;
        found = LockFound::Unremovable;
    }
    ::close(fd);
    return found;
}

QString lockFileProblem(const QString &directory, QLockFile::LockError error)
{
    if (error == QLockFile::PermissionError)
        return QStringLiteral("'%1' is not writable").arg(directory);
    return QStringLiteral("no lock file can be written in '%1'").arg(directory);
}

// Empty when path is a directory of this user's alone, made now when missing; otherwise why not.
// Anyone may put a link or a directory of their own in /tmp to catch our socket.
QString privateDirectoryProblem(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        return QStringLiteral("'%1' cannot be created: %2").arg(path, systemErrorText(errno));
    }
    struct stat info;
    if (::lstat(native.constData(), &info) != 0) {
        return QStringLiteral("'%1': %2").arg(path, systemErrorText(errno));
    }
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("'%1' is a link").arg(path);
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("'%1' is not a directory").arg(path);
    if (info.st_uid != ::geteuid())
        return QStringLiteral("'%1' belongs to another user").arg(path);
    if ((info.st_mode & 077) != 0)
        return QStringLiteral("'%1' is open to other users").arg(path);
    return {};
}

} // namespace

SingleInstance::Places::Places(const QString &directory, const QString &fallbackDirectory,
                               const QString &shortSocketDirectory)
    : directory(directory), fallbackDirectory(fallbackDirectory), shortSocketDirectory(shortSocketDirectory)
{
}

SingleInstance::Places SingleInstance::Places::standard()
{
    // Not TMPDIR: two starts of one user need not share it.
    return {QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
            QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/kwib2"),
            QStringLiteral("/tmp/kwib2-") + QString::number(::geteuid())};
}

SingleInstance::SingleInstance(const QString &name, const Places &places, QObject *parent)
    : QObject(parent), m_name(name), m_places(places),
      m_directory(places.directory.isEmpty() ? places.fallbackDirectory : places.directory)
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            readRequest(socket);
        }
    });
}

SingleInstance::~SingleInstance()
{
    if (m_markedNotListening)
        QFile::remove(notListeningPath());
}

QString SingleInstance::lockPath() const
{
    return m_directory + u'/' + m_name + QStringLiteral(".lock");
}

QString SingleInstance::socketBesideLock() const
{
    return m_directory + u'/' + m_name + QStringLiteral(".socket");
}

QString SingleInstance::socketPath() const
{
    const QString beside = socketBesideLock();
    if (fitsSocketAddress(beside) || m_places.shortSocketDirectory.isEmpty())
        return beside;
    const QByteArray hash = QCryptographicHash::hash(QFile::encodeName(beside), QCryptographicHash::Sha256);
    return m_places.shortSocketDirectory + u'/' + QString::fromLatin1(hash.toHex().left(16)) +
           QStringLiteral(".socket");
}

QString SingleInstance::notListeningPath() const
{
    return m_directory + u'/' + m_name + QStringLiteral(".not-listening");
}

bool SingleInstance::claim()
{
    QStringList problems;
    for (const QString &directory : {m_places.directory, m_places.fallbackDirectory}) {
        if (directory.isEmpty())
            continue;
        QString problem = lockDirectoryProblem(directory);
        if (problem.isEmpty()) {
            m_directory = directory;
            switch (takeLock(problem)) {
            case Take::Taken:
                listen();
                return true;
            case Take::HeldByAnother:
                return false;
            case Take::Unusable:
                break;
            }
        }
        problems.append(problem);
    }
    if (problems.isEmpty())
        problems.append(QStringLiteral("no directory for its lock"));
    m_warning =
        QStringLiteral("the check for another running copy is off: ") + problems.join(QStringLiteral("; "));
    return true;
}

SingleInstance::Take SingleInstance::takeLock(QString &problem)
{
    const QByteArray path = QFile::encodeName(lockPath());
    auto lock = std::make_unique<QLockFile>(lockPath());
    // Only a holder makes a lock count, never its age.
    lock->setStaleLockTime(0);
    IfFree ifFree = IfFree::RemoveUnlessEmpty;
    int error = 0;
    LockFound found = LockFound::Gone;
    // Each round takes the lock, finds it held, or finds it changed by another copy meanwhile.
    for (int round = 0; round < 5; ++round) {
        if (lock->tryLock(0)) {
            // A copy that looks at the lock between its making and its flock keeps QLockFile from
            // the flock, and QLockFile goes on without it.
            found = lookAtLock(path, IfFree::Keep, error);
            if (found == LockFound::Held) {
                m_lock = std::move(lock);
                return Take::Taken;
            }
            lock->unlock();
        } else if (lock->error() != QLockFile::LockFailedError) {
            problem = lockFileProblem(m_directory, lock->error());
            return Take::Unusable;
        } else {
            found = lookAtLock(path, ifFree, error);
        }
        switch (found) {
        case LockFound::Held:
            return Take::HeldByAnother;
        case LockFound::Forming:
            // QLockFile makes the file and takes its flock right after: an empty file nobody holds
            // may be a starting copy's between the two. One a crash left is still free a moment later.
            QThread::msleep(FormingLockWaitMs);
            ifFree = IfFree::Remove;
            break;
        case LockFound::Unremovable:
            problem = QStringLiteral("'%1' keeps a stale lock that cannot be removed: %2")
                          .arg(m_directory, systemErrorText(error));
            return Take::Unusable;
        case LockFound::Untestable:
            problem =
                QStringLiteral("no lock can be tested in '%1': %2").arg(m_directory, systemErrorText(error));
            return Take::Unusable;
        case LockFound::Free:
        case LockFound::Removed:
        case LockFound::Gone:
            break;
        }
    }
    problem = QStringLiteral("the lock in '%1' keeps changing").arg(m_directory);
    return Take::Unusable;
}

void SingleInstance::listen()
{
    QFile::remove(notListeningPath());
    const QString socket = socketPath();
    QString problem;
    if (socket != socketBesideLock())
        problem = privateDirectoryProblem(m_places.shortSocketDirectory);
    if (problem.isEmpty()) {
        // A copy that crashed leaves its socket behind.
        QLocalServer::removeServer(socket);
        if (m_server.listen(socket))
            return;
        const QString reason = m_server.errorString().isEmpty() ? QStringLiteral("the socket cannot be made")
                                                                : m_server.errorString();
        problem = QStringLiteral("cannot listen on '%1': %2").arg(socket, reason);
    }
    m_warning = QStringLiteral("later copies cannot bring this one forward: ") + problem;
    QFile marker(notListeningPath());
    m_markedNotListening = marker.open(QIODevice::WriteOnly);
}

void SingleInstance::readRequest(QLocalSocket *socket)
{
    if (!socket->canReadLine())
        return;
    // The token, then a space and the category file, percent-encoded, when there is one.
    const QList<QByteArray> request = socket->readLine().trimmed().split(' ');
    socket->disconnectFromServer();
    Q_EMIT showRequested(request.value(0));
    if (const QByteArray file = QByteArray::fromPercentEncoding(request.value(1)); !file.isEmpty())
        Q_EMIT openRequested(file);
}

SingleInstance::Call SingleInstance::askFirstCopyToShow(const QByteArray &activationToken,
                                                        const QByteArray &categoryFile)
{
    if (!QFile::exists(lockPath()))
        return Call::NobodyListens;
    const QString socket = socketPath();
    if (socket != socketBesideLock() && !privateDirectoryProblem(m_places.shortSocketDirectory).isEmpty())
        return Call::NobodyListens;
    // The first copy takes its lock before it listens, so its socket may not be there yet.
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (QFile::exists(notListeningPath()))
            return Call::NobodyListens;
        QLocalSocket connection;
        connection.connectToServer(socket);
        if (connection.waitForConnected(250)) {
            connection.write(
                activationToken +
                (categoryFile.isEmpty() ? QByteArray() : ' ' + categoryFile.toPercentEncoding()) + '\n');
            const bool sent = connection.waitForBytesWritten(1000);
            connection.disconnectFromServer();
            return sent ? Call::Delivered : Call::NoAnswer;
        }
        QThread::msleep(100);
    }
    return Call::NoAnswer;
}

void tellOnlyOneCopyCanRun(Ports &ports)
{
    ports.information(QStringLiteral("Możesz otworzyć tylko jedną kopię programu !"));
}

bool runAsOnlyCopy(SingleInstance &guard, Ports &ports, const QByteArray &activationToken,
                   QTextStream &errors, const QByteArray &categoryFile)
{
    if (guard.claim()) {
        if (!guard.warning().isEmpty())
            errors << QCoreApplication::applicationName() << ": " << guard.warning() << '\n';
        return true;
    }
    tellOnlyOneCopyCanRun(ports);
    guard.askFirstCopyToShow(activationToken, categoryFile);
    return false;
}
