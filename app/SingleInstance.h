#pragma once

#include <memory>
#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>

class Ports;
class QLockFile;

// Lets one copy of the program run per user. The first copy holds a lock file and listens on a
// local socket beside it; a later copy finds the lock taken and asks the first to come forward.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // directory: where the lock and the socket live; empty means defaultDirectory().
    explicit SingleInstance(const QString &name, const QString &directory = {}, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock and listens; false when another copy holds it or it cannot be made at all.
    bool claim();
    // Hands the copy that holds the lock the desktop's activation token and asks it to show itself.
    bool askFirstCopyToShow(const QByteArray &activationToken);

    QString lockPath() const;
    QString socketPath() const;

    // The user's runtime directory; without one, a directory of this program in the user's cache.
    static QString defaultDirectory();

Q_SIGNALS:
    void showRequested(const QByteArray &activationToken);

private:
    void readRequest(QLocalSocket *socket);

    QString m_name;
    QString m_directory;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer m_server;
};

// The start of a copy: true when it may run. Otherwise the person has been told, and the first
// copy asked to come forward.
bool runAsOnlyCopy(SingleInstance &guard, Ports &ports, const QByteArray &activationToken);

// Tells the person that only one copy can run.
void tellOnlyOneCopyCanRun(Ports &ports);
