#pragma once

#include <memory>
#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>

class Ports;
class QLockFile;
class QTextStream;

// Lets one copy of the program run per user. The first copy holds a lock file and listens on a
// local socket beside it; a later copy finds the lock taken and asks the first to come forward.
// A place that cannot hold the lock never keeps the person out: the check moves on or is off.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // Where the copies of one user meet. Every copy computes the same places, so a later one finds
    // the lock and the socket of the first.
    struct Places {
        // Converts from a single directory, with no fallback and no short socket directory.
        Places(const QString &directory, const QString &fallbackDirectory = {},
               const QString &shortSocketDirectory = {});

        // The user's runtime directory; may be empty.
        QString directory;
        // Takes the lock when directory cannot: cannot be made, is not writable, is full.
        QString fallbackDirectory;
        // Holds the socket, named by a hash, when its path beside the lock is too long for a socket
        // address. Used only while it is this user's alone.
        QString shortSocketDirectory;

        // The runtime directory, a directory of the program in the user's cache, /tmp/kwib2-<uid>.
        static Places standard();
    };

    // How a call to the first copy ended.
    enum class Call { Delivered, NobodyListens, NoAnswer };
    Q_ENUM(Call)

    explicit SingleInstance(const QString &name, const Places &places = Places::standard(),
                            QObject *parent = nullptr);
    ~SingleInstance() override;

    // False only when another running copy holds the lock; a lock nobody holds is stale, whatever
    // it says, and is taken over. True also when no lock could be made anywhere or the socket
    // cannot listen: warning() then says why.
    bool claim();
    // Hands the copy that holds the lock the desktop's activation token and asks it to show itself.
    // Waits for a first copy still starting, not for one that said it cannot listen.
    Call askFirstCopyToShow(const QByteArray &activationToken);

    // Why this copy runs without the check or cannot be called forward; empty when neither.
    QString warning() const { return m_warning; }

    // In the directory where claim() found or took the lock; before it, in the first one to try.
    QString lockPath() const;
    QString socketPath() const;

Q_SIGNALS:
    void showRequested(const QByteArray &activationToken);

private:
    enum class Take { Taken, HeldByAnother, Unusable };
    // How long an empty lock nobody holds may be a starting copy's before it counts as stale.
    static constexpr unsigned long FormingLockWaitMs = 200;

    // Takes the lock in m_directory, removing one nobody holds; problem says why not when the
    // directory cannot hold it.
    Take takeLock(QString &problem);
    void listen();
    void readRequest(QLocalSocket *socket);
    QString socketBesideLock() const;
    // Left by a copy that holds the lock but cannot listen, so later ones do not wait for it.
    QString notListeningPath() const;

    QString m_name;
    Places m_places;
    QString m_directory;
    QString m_warning;
    bool m_markedNotListening = false;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer m_server;
};

// The start of a copy: true when it may run, after writing warning() as one line to errors when
// there is one. Otherwise the person has been told, and the first copy asked to come forward.
bool runAsOnlyCopy(SingleInstance &guard, Ports &ports, const QByteArray &activationToken,
                   QTextStream &errors);

// Tells the person that only one copy can run.
void tellOnlyOneCopyCanRun(Ports &ports);
