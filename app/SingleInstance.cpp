#include "app/SingleInstance.h"

#include "core/Ports.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

SingleInstance::SingleInstance(const QString &name, const QString &directory, QObject *parent)
    : QObject(parent), m_name(name), m_directory(directory.isEmpty() ? defaultDirectory() : directory)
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

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultDirectory()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return runtime;
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/kwib2");
}

QString SingleInstance::lockPath() const
{
    return m_directory + u'/' + m_name + QStringLiteral(".lock");
}

QString SingleInstance::socketPath() const
{
    return m_directory + u'/' + m_name + QStringLiteral(".socket");
}

bool SingleInstance::claim()
{
    if (!QDir().mkpath(m_directory))
        return false;
    QFile::setPermissions(m_directory, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_lock = std::make_unique<QLockFile>(lockPath());
    // Age never makes a lock stale; only a holder that no longer runs does.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        m_lock.reset();
        return false;
    }
    // A copy that crashed leaves its socket behind.
    QLocalServer::removeServer(socketPath());
    m_server.listen(socketPath());
    return true;
}

void SingleInstance::readRequest(QLocalSocket *socket)
{
    if (!socket->canReadLine())
        return;
    const QByteArray token = socket->readLine().trimmed();
    socket->disconnectFromServer();
    Q_EMIT showRequested(token);
}

bool SingleInstance::askFirstCopyToShow(const QByteArray &activationToken)
{
    if (!QFile::exists(lockPath()))
        return false;
    // The first copy takes its lock before it listens, so its socket may not be there yet.
    for (int attempt = 0; attempt < 20; ++attempt) {
        QLocalSocket socket;
        socket.connectToServer(socketPath());
        if (socket.waitForConnected(250)) {
            socket.write(activationToken + '\n');
            const bool sent = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return sent;
        }
        QThread::msleep(100);
    }
    return false;
}

void tellOnlyOneCopyCanRun(Ports &ports)
{
    ports.information(QStringLiteral("Możesz otworzyć tylko jedną kopię programu !"));
}

bool runAsOnlyCopy(SingleInstance &guard, Ports &ports, const QByteArray &activationToken)
{
    if (guard.claim())
        return true;
    tellOnlyOneCopyCanRun(ports);
    guard.askFirstCopyToShow(activationToken);
    return false;
}
