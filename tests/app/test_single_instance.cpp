/*
 * Pits copies of the single-copy guard against one another inside a temporary directory and checks
 * who may run, what a refused copy shows and what reaches the copy that holds the lock. The usual
 * path is a Start that takes the lock, a spy on its guard's signals, then a second Start with the
 * same name and places, which must be refused and whose call the spy waits for. The order matters:
 * a guard keeps the lock while it lives, and its signals arrive only once the event loop turns.
 * Forked children stand in for crashed, idle and lock-holding processes, and other helpers forge
 * the files such processes leave behind.
 */
#include "app/SingleInstance.h"
#include "ChildProcess.h"
#include "FakePorts.h"
#include "TestMain.h"

#include <csignal>
#include <fcntl.h>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QUuid>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

const QString message = QStringLiteral("Możesz otworzyć tylko jedną kopię programu !");

// The random part keeps runs and tests from meeting on one name. Id128 gives plain hex digits
// without braces or dashes, so the name is 20 characters long, as in "Kwib 2 test 1a2b3c4d", and
// fits in a file name.
QString uniqueName()
{
    return QStringLiteral("Kwib 2 test ") + QUuid::createUuid().toString(QUuid::Id128).left(8);
}

// Every place a copy may use, all inside one temporary directory.
SingleInstance::Places placesIn(const QTemporaryDir &dir)
{
    // The order is the directory tried first, the fallback, then the short socket directory.
    // Nothing is created here, so a test that puts a file into one of them has to make the
    // directory first.
    return {dir.filePath(QStringLiteral("run")), dir.filePath(QStringLiteral("cache/kwib2")),
            dir.filePath(QStringLiteral("s"))};
}

// Owner may read, write and enter it; nobody else may do anything.
bool isPrivate(const QString &directory)
{
    const QFileDevice::Permissions ownerAll = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // In Qt's permission bits 0x7000 is the owner, 0x0070 the group and 0x0007 everybody else.
    // Mode 0700 leaves 0x7000 after the mask and passes; 0750 leaves 0x7050 and fails. The bits
    // 0x0700, which describe the current user, are masked out, as they would repeat the owner's.
    return (QFileInfo(directory).permissions() & (ownerAll | QFileDevice::Permissions(0x0077))) == ownerAll;
}

// Leaves an empty file and cuts an existing one to nothing. QFile makes no directories, so the
// parent must exist.
bool makeFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

// Claims in a child that dies holding the lock, as a crashed copy does, and leaves its socket or
// its word that it could not listen behind.
bool crashAfterClaiming(const QString &name, const SingleInstance::Places &places, bool listens)
{
    const pid_t child = fork();
    if (child == 0) {
        SingleInstance crashing(name, places);
        // _exit runs no destructors, so the guard has no chance to tidy up its files, and the
        // child does not go on with the parent's tests. The comparison binds tighter than && and
        // ?:, so the code is 0 only when the claim succeeded and an empty warning agrees with
        // listens. The claim comes first because the warning is its result.
        _exit(crashing.claim() && crashing.warning().isEmpty() == listens ? 0 : 1);
    }
    int status = 0;
    // Once waitpid has returned the child, it is dead and the kernel has dropped its locks, so the
    // caller can go straight on to the next claim. A child killed by a signal counts as a failure
    // too.
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The test's children end with it, even when it stops half way: else they would keep its output open.
void endWithParent()
{
    // Has to be called in the child itself, as the setting belongs to the calling process and is
    // not inherited over a fork.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
}

// A live process that holds no lock.
struct IdleProcess {
    // The fork happens in the initialiser because pid is const; parent and child each get their
    // own value, and 0 marks the child.
    IdleProcess() : pid(fork())
    {
        if (pid == 0) {
            endWithParent();
            // Sleeps until a signal ends it. The _exit after it keeps the child out of the test
            // code even if pause returns.
            pause();
            _exit(0);
        }
    }
    ~IdleProcess()
    {
        // The pid stays taken until waitpid reaps the child, so for this object's whole life a
        // lock naming it names an existing process.
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    const pid_t pid;
};

// What QLockFile writes into a lock it takes, one detail to a line: the pid, the program's name, the
// host, the machine's id and the boot's id; with the pid given, and from another machine if asked.
QByteArray lockDetails(const QTemporaryDir &dir, qint64 pid, bool anotherMachine = false)
{
    const QString path = dir.filePath(QStringLiteral("scratch.lock"));
    // A real lock is taken and copied, so the details have the form that the Qt in use writes. The
    // file must be read while the lock is held, since QLockFile removes it on release; that also
    // frees the scratch path for another call.
    QLockFile lock(path);
    QFile file(path);
    if (!lock.tryLock(0) || !file.open(QIODevice::ReadOnly))
        qFatal("no lock to copy");
    QByteArrayList lines = file.readAll().split('\n');
    if (lines.size() < 5)
        qFatal("a lock of unknown form");
    lines[0] = QByteArray::number(pid);
    if (anotherMachine) {
        lines[2] = "elsewhere.example.org";
        // Made-up ids with the lengths of Linux's own: 32 hex digits for a machine, 36 characters
        // for a boot.
        lines[3] = QByteArray(32, 'e');
        lines[4] = QByteArray(36, 'b');
    }
    return lines.join('\n');
}

// What a lock file holds when a copy finds it. The same contents are used for locks nobody holds
// and for locks another process holds, so a differing outcome comes from the hold and not from the
// text.
enum class LockLeft { Empty, FromAnotherMachine, NamingALiveProcess };

// The content of a lock the test leaves behind, naming the live process alive where it names one.
QByteArray leftLock(LockLeft left, const QTemporaryDir &dir, const IdleProcess &alive)
{
    switch (left) {
    case LockLeft::Empty:
        return {};
    case LockLeft::FromAnotherMachine:
        // Pid 1 exists on this machine as well, so the pid alone does not give the lock away as
        // foreign; the host and the ids do.
        return lockDetails(dir, 1, true);
    case LockLeft::NamingALiveProcess:
        // The idle process was forked from this test and so runs under the same program name: pid,
        // name, host and ids all fit a living copy, though that process holds no lock.
        return lockDetails(dir, alive.pid);
    }
    // Not reached for the enumerators above, which all return; it gives the function a value on
    // every path.
    return {};
}

// Replaces what the file held. Empty bytes count as written too, which leaves an empty file, and
// the file is closed on return, so others can read it at once.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // An unreadable file must not look like an empty one, or a comparison with an empty lock's
    // content would pass when the lock is gone.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// A child process that holds the flock of a lock file with the given content until it is let go.
class LockHolder
{
public:
    // Returns once the child has reported, so the lock is either held by then or holding() is
    // false. One pipe carries that report to the parent; the other stays silent, and its closing
    // tells the child to end. The lock's directory must exist, as open creates only the file.
    LockHolder(const QString &path, const QByteArray &content)
    {
        int ready[2];
        if (pipe(ready) != 0 || pipe(m_release) != 0)
            qFatal("no pipe");
        m_pid = fork();
        if (m_pid == 0) {
            endWithParent();
            close(ready[0]);
            // The child has its own copy of the writing end from the fork. If it kept it, its read
            // below would never see the end of the pipe and the parent would wait for ever in
            // letGo().
            close(m_release[1]);
            const int fd = open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_TRUNC, 0644);
            // The lock is taken before the content is written, and the descriptor stays open until
            // the child exits, which is what releases the flock.
            const bool held = fd >= 0 && flock(fd, LOCK_EX) == 0 &&
                              write(fd, content.constData(), size_t(content.size())) == content.size();
            char byte = held ? 1 : 0;
            (void)!write(ready[1], &byte, 1);
            // Until the test closes its end.
            (void)!read(m_release[0], &byte, 1);
            _exit(0);
        }
        // With the parent's copy closed, a child that dies without reporting ends the pipe: the
        // read below returns 0 and m_holding becomes false, instead of the read blocking.
        close(ready[1]);
        close(m_release[0]);
        char byte = 0;
        m_holding = read(ready[0], &byte, 1) == 1 && byte == 1;
        close(ready[0]);
    }
    ~LockHolder() { letGo(); }

    bool holding() const { return m_holding; }
    // Closes the pipe, then waits for the child to be gone, so the flock is free on return. The
    // pid is set to -1 so that the destructor may call this again after a test did. The child
    // wakes only when no process has the writing end open, so fork no other long-lived child while
    // a holder is alive.
    void letGo()
    {
        if (m_pid <= 0)
            return;
        close(m_release[1]);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_release[2];
    bool m_holding = false;
};

// One start of the program: whether it may run, what it showed and what it wrote on standard error.
struct Start {
    Start(const QString &name, const SingleInstance::Places &places, const QByteArray &token = {})
        : guard(name, places)
    {
        QTextStream stream(&errors);
        // The whole start happens in the constructor, so its outcome can be read from the members
        // at once. The guard lives on in the object: a Start that may run keeps later ones out
        // until it is destroyed.
        runs = runAsOnlyCopy(guard, ports, token, stream);
    }

    SingleInstance guard;
    FakePorts ports;
    QString errors;
    bool runs = false;
};

enum class DirectoryFault { NoDirectory, FileInTheWay, UnderAFile };

// Reasons why a copy that has the lock cannot be called. Those about the short directory matter
// only when the socket's path beside the lock is too long, which the test brings about with a long
// directory name.
enum class ListenFault {
    SomethingAtTheSocket,
    NoShortSocketDirectory,
    ShortDirectoryIsAFile,
    ShortDirectoryIsALink,
    ShortDirectoryOpenToOthers,
    ShortDirectoryOfAnotherUser,
};

} // namespace

// Needed so that QTest can carry these types in data columns. The macro has to stand outside the
// unnamed namespace, before the first use in addColumn or QFETCH.
Q_DECLARE_METATYPE(DirectoryFault)
Q_DECLARE_METATYPE(LockLeft)
Q_DECLARE_METATYPE(ListenFault)

class TestSingleInstance : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void secondCopyTellsAndCallsTheFirst();
    void aLaterCopyHandsOverTheCategoryFileToOpen();
    void lockIsFreeAgainWhenTheFirstEnds();
    void crashedCopyDoesNotBlockTheNext_data();
    void crashedCopyDoesNotBlockTheNext();
    void lockNobodyHoldsIsTakenOver_data();
    void lockNobodyHoldsIsTakenOver();
    void lockAnotherProcessHoldsRefuses_data();
    void lockAnotherProcessHoldsRefuses();
    void staleLockThatCannotBeRemovedFallsBack_data();
    void staleLockThatCannotBeRemovedFallsBack();
    void unusableDirectoryFallsBack_data();
    void unusableDirectoryFallsBack();
    void noUsableDirectoryRunsUnchecked();
    void longSocketPathStillLetsCopiesMeet_data();
    void longSocketPathStillLetsCopiesMeet();
    void copyThatCannotListenRunsAndIsNotWaitedFor_data();
    void copyThatCannotListenRunsAndIsNotWaitedFor();
};

void TestSingleInstance::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("kwib2"));
}

void TestSingleInstance::secondCopyTellsAndCallsTheFirst()
{
    QTemporaryDir dir;
    const QString name = uniqueName();
    Start first(name, placesIn(dir));
    QVERIFY(first.runs);
    QVERIFY(first.ports.shown.isEmpty());
    QCOMPARE(first.errors, QString());
    // The spy must exist before the second start, or a signal sent early would be missed.
    QSignalSpy called(&first.guard, &SingleInstance::showRequested);

    // The fallback is no way round a lock that another copy holds.
    Start second(name, placesIn(dir), "token-42");
    QVERIFY(!second.runs);
    QCOMPARE(second.ports.texts(FakePorts::Kind::Information), QStringList({message}));
    QCOMPARE(second.errors, QString());
    // wait() passes only on a signal that comes after it is called. Both copies live in this one
    // thread, so the first handles the call only here, when the event loop runs, and the second
    // has finished its start without an answer from it.
    QVERIFY(called.wait());
    QCOMPARE(called.count(), 1);
    QCOMPARE(called.at(0).at(0).toByteArray(), QByteArray("token-42"));

    // Another copy with another name is no rival.
    SingleInstance other(uniqueName(), placesIn(dir));
    // It uses the same places while the first still holds its lock there, so the name alone keeps
    // the two apart.
    QVERIFY(other.claim());
}

// Started on a category file, the later copy asks the first to open it, whatever bytes its path
// holds; a plain start asks for nothing to open.
void TestSingleInstance::aLaterCopyHandsOverTheCategoryFileToOpen()
{
    QTemporaryDir dir;
    const QString name = uniqueName();
    Start first(name, placesIn(dir));
    QVERIFY(first.runs);
    QSignalSpy shown(&first.guard, &SingleInstance::showRequested);
    QSignalSpy opened(&first.guard, &SingleInstance::openRequested);
    // The byte B3 on its own is not valid UTF-8, so the path would not survive a detour through
    // QString. The spaces and the percent sign would show up any splitting or escaping on the way.
    const QByteArray file("/home/ala/moje zbiory/kat/P\xB3yty 100%.kw");

    SingleInstance second(name, placesIn(dir));
    QVERIFY(!second.claim());
    QCOMPARE(second.askFirstCopyToShow("token-7", file), SingleInstance::Call::Delivered);
    // Waits for the request to open and then reads the request to show without waiting again, so
    // the show request must have arrived by then.
    QVERIFY(opened.wait());
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.at(0).at(0).toByteArray(), QByteArray("token-7"));
    QCOMPARE(opened.at(0).at(0).toByteArray(), file);

    QCOMPARE(second.askFirstCopyToShow({}), SingleInstance::Call::Delivered);
    // The second call carries an empty token and no file. Waiting for the count to reach 2 works
    // whether or not the signal has already come, and the count of opened must then still be 1.
    QVERIFY(QTest::qWaitFor([&] { return shown.count() == 2; }));
    QCOMPARE(shown.at(1).at(0).toByteArray(), QByteArray());
    QCOMPARE(opened.count(), 1);
}

void TestSingleInstance::lockIsFreeAgainWhenTheFirstEnds()
{
    QTemporaryDir dir;
    const QString name = uniqueName();
    {
        // The block's end destroys both guards. The refused one goes first, and the lock is free
        // once the first is gone too.
        SingleInstance first(name, dir.path());
        QVERIFY(first.claim());
        SingleInstance second(name, dir.path());
        QVERIFY(!second.claim());
    }
    SingleInstance next(name, dir.path());
    QVERIFY(next.claim());
}

void TestSingleInstance::crashedCopyDoesNotBlockTheNext_data()
{
    QTest::addColumn<bool>("crashedCopyListened");
    QTest::newRow("it listened") << true;
    // It left word that it could not be called; the next copy can.
    QTest::newRow("it could not listen") << false;
}

void TestSingleInstance::crashedCopyDoesNotBlockTheNext()
{
    QFETCH(bool, crashedCopyListened);
    QTemporaryDir dir;
    const QString name = uniqueName();
    // Only asked for its paths. It never claims, so it does not compete with the child or with the
    // next copy.
    SingleInstance probe(name, placesIn(dir));
    // A directory that is not empty cannot be removed by a plain unlink or rmdir, so the child's
    // attempt to listen on that path must fail.
    if (!crashedCopyListened)
        QVERIFY(QDir().mkpath(probe.socketPath() + QStringLiteral("/in the way")));
    QVERIFY(crashAfterClaiming(name, placesIn(dir), crashedCopyListened));
    // Shows that the child really left its traces, without which the claim below would prove
    // nothing. For a child that could not listen, the socket path still exists as the directory
    // put there.
    QVERIFY(QFile::exists(probe.lockPath()));
    QVERIFY(QFile::exists(probe.socketPath()));
    if (!crashedCopyListened)
        QVERIFY(QDir(probe.socketPath()).removeRecursively());

    SingleInstance next(name, placesIn(dir));
    QVERIFY(next.claim());
    // No warning means that this copy does listen, despite the dead copy's socket or the word it
    // left.
    QCOMPARE(next.warning(), QString());
    QSignalSpy called(&next, &SingleInstance::showRequested);
    Start later(name, placesIn(dir));
    QVERIFY(!later.runs);
    QVERIFY(called.wait());
}

void TestSingleInstance::lockNobodyHoldsIsTakenOver_data()
{
    QTest::addColumn<LockLeft>("left");
    QTest::newRow("empty, as a crash right after making it leaves it") << LockLeft::Empty;
    QTest::newRow("from another machine") << LockLeft::FromAnotherMachine;
    QTest::newRow("naming a live process of the same name") << LockLeft::NamingALiveProcess;
}

void TestSingleInstance::lockNobodyHoldsIsTakenOver()
{
    QFETCH(LockLeft, left);
    QTemporaryDir dir;
    const QString name = uniqueName();
    const SingleInstance::Places places = placesIn(dir);
    const IdleProcess alive;
    // A temporary guard works out the path and is gone at the end of the line without having
    // claimed anything.
    const QString lock = SingleInstance(name, places).lockPath();
    QVERIFY(QDir().mkpath(places.directory));
    QVERIFY(writeFile(lock, leftLock(left, dir, alive)));

    Start first(name, places);
    QVERIFY(first.runs);
    QVERIFY(first.ports.shown.isEmpty());
    QCOMPARE(first.errors, QString());
    QCOMPARE(first.guard.lockPath(), lock);
    // The first line of a lock is the pid, so the file now names this process in place of what was
    // left in it.
    QCOMPARE(readFile(lock).split('\n').first(), QByteArray::number(QCoreApplication::applicationPid()));
    // The stale lock was taken over where it stood; a fallback directory would mean that the copy
    // had dodged it.
    QVERIFY(!QFileInfo::exists(places.fallbackDirectory));
    QSignalSpy called(&first.guard, &SingleInstance::showRequested);

    Start second(name, places);
    QVERIFY(!second.runs);
    QCOMPARE(second.ports.texts(), QStringList({message}));
    QVERIFY(called.wait());
}

void TestSingleInstance::lockAnotherProcessHoldsRefuses_data()
{
    QTest::addColumn<LockLeft>("content");
    QTest::newRow("empty") << LockLeft::Empty;
    QTest::newRow("from another machine") << LockLeft::FromAnotherMachine;
    QTest::newRow("naming another process") << LockLeft::NamingALiveProcess;
}

// Whatever a held lock says, it keeps every later copy out, and no fallback lets one in.
void TestSingleInstance::lockAnotherProcessHoldsRefuses()
{
    QFETCH(LockLeft, content);
    QTemporaryDir dir;
    const QString name = uniqueName();
    const SingleInstance::Places places = placesIn(dir);
    // Forked before the holder, so it does not inherit the pipe end whose closing lets the holder
    // go.
    const IdleProcess alive;
    const QString lock = SingleInstance(name, places).lockPath();
    QVERIFY(QDir().mkpath(places.directory));
    const QByteArray held = leftLock(content, dir, alive);
    LockHolder holder(lock, held);
    QVERIFY(holder.holding());

    SingleInstance later(name, places);
    QVERIFY(!later.claim());
    // A refused copy must leave the holder's file as it was, byte for byte.
    QCOMPARE(readFile(lock), held);
    QVERIFY(!QFileInfo::exists(places.fallbackDirectory));

    // The same file, let go, no longer keeps anyone out.
    holder.letGo();
    // The content is still what it was under the holder, so the end of the flock alone makes this
    // claim succeed.
    SingleInstance next(name, places);
    QVERIFY(next.claim());
    QCOMPARE(next.lockPath(), lock);
}

void TestSingleInstance::staleLockThatCannotBeRemovedFallsBack_data()
{
    QTest::addColumn<LockLeft>("left");
    QTest::newRow("empty") << LockLeft::Empty;
    QTest::newRow("naming a live process of the same name") << LockLeft::NamingALiveProcess;
}

// As a runtime or cache directory left to root by a start under sudo: the person's own copies can
// neither remove the stale lock there nor make the directory theirs again.
void TestSingleInstance::staleLockThatCannotBeRemovedFallsBack()
{
    QFETCH(LockLeft, left);
    if (geteuid() != 0)
        QSKIP("only root can leave a directory that its child cannot write");
    QTemporaryDir dir;
    // Done before the run directory exists: what root makes below it afterwards stays root's,
    // while the child can still create the fallback beside it.
    handOverToChild(dir.path());
    const QString name = uniqueName();
    const SingleInstance::Places places = placesIn(dir);
    const IdleProcess alive;
    const QString lock = SingleInstance(name, places).lockPath();
    QVERIFY(QDir().mkpath(places.directory));
    // Mode 0755, whatever the umask made of it: the child can enter the directory and read the
    // stale lock, but can neither write there nor remove the file.
    QVERIFY(QFile::setPermissions(places.directory, QFileDevice::Permissions(0x7755)));
    const QByteArray stale = leftLock(left, dir, alive);
    QVERIFY(writeFile(lock, stale));

    // Both copies start inside the child, where the first is still alive while the second tries.
    // The results travel back as a map, and the checks are made in the parent, where a failure
    // counts for this test.
    const ChildReport report = runInChild(ChildUser::Unprivileged, [&] {
        Start first(name, places);
        Start second(name, places);
        return QVariantMap{{"runs", first.runs},         {"shown", first.ports.texts()},
                           {"errors", first.errors},     {"lock", first.guard.lockPath()},
                           {"second runs", second.runs}, {"second shown", second.ports.texts()}};
    });
    // Checked first, as the values mean something only when the child got through.
    QVERIFY2(report.failure.isEmpty(), qPrintable(report.failure));
    QVERIFY(report.values["runs"].toBool());
    QCOMPARE(report.values["shown"].toStringList(), QStringList());
    QCOMPARE(report.values["errors"].toString(), QString());
    // The lock the first copy holds lies in the fallback, so it did not run unchecked; the second
    // was refused by that lock.
    QCOMPARE(QFileInfo(report.values["lock"].toString()).absolutePath(), places.fallbackDirectory);
    QVERIFY(!report.values["second runs"].toBool());
    QCOMPARE(report.values["second shown"].toStringList(), QStringList({message}));
    QCOMPARE(readFile(lock), stale);
}

void TestSingleInstance::unusableDirectoryFallsBack_data()
{
    QTest::addColumn<DirectoryFault>("fault");
    // Faults that hold for root too.
    QTest::newRow("no runtime directory") << DirectoryFault::NoDirectory;
    QTest::newRow("a file where it must be") << DirectoryFault::FileInTheWay;
    QTest::newRow("under a file") << DirectoryFault::UnderAFile;
}

void TestSingleInstance::unusableDirectoryFallsBack()
{
    QFETCH(DirectoryFault, fault);
    QTemporaryDir dir;
    const QString name = uniqueName();
    SingleInstance::Places places = placesIn(dir);
    switch (fault) {
    case DirectoryFault::NoDirectory:
        places.directory.clear();
        break;
    case DirectoryFault::FileInTheWay:
        QVERIFY(makeFile(places.directory));
        break;
    case DirectoryFault::UnderAFile:
        QVERIFY(makeFile(places.directory));
        // The file stands at "run" and the directory asked for becomes "run/run". No path can go
        // through a plain file, not even for root.
        places.directory += QStringLiteral("/run");
        break;
    }

    Start first(name, places);
    QVERIFY(first.runs);
    QVERIFY(first.ports.shown.isEmpty());
    QCOMPARE(first.errors, QString());
    QCOMPARE(QFileInfo(first.guard.lockPath()).absolutePath(), places.fallbackDirectory);
    QVERIFY(isPrivate(places.fallbackDirectory));
    QSignalSpy called(&first.guard, &SingleInstance::showRequested);

    Start second(name, places, "token-7");
    QVERIFY(!second.runs);
    QCOMPARE(second.ports.texts(), QStringList({message}));
    QVERIFY(called.wait());
    QCOMPARE(called.at(0).at(0).toByteArray(), QByteArray("token-7"));
}

void TestSingleInstance::noUsableDirectoryRunsUnchecked()
{
    QTemporaryDir dir;
    QVERIFY(makeFile(dir.filePath(QStringLiteral("file"))));
    // The first place is a file and the fallback lies below that same file, so neither can hold a
    // lock. The short socket directory is usable but is no place for a lock.
    const SingleInstance::Places places(dir.filePath(QStringLiteral("file")),
                                        dir.filePath(QStringLiteral("file/kwib2")),
                                        dir.filePath(QStringLiteral("s")));
    // The two paths go in with one call to arg, so a percent sign in the first cannot be taken for
    // a marker of the second.
    const QString line = QStringLiteral("kwib2: the check for another running copy is off: '%1' is not a "
                                        "directory; '%2' cannot be created\n")
                             .arg(places.directory, places.fallbackDirectory);
    const QString name = uniqueName();

    // Nothing to hold the lock, so nothing keeps a second start out either.
    Start first(name, places);
    Start second(name, places);
    for (const Start *start : {&first, &second}) {
        QVERIFY(start->runs);
        QVERIFY(start->ports.shown.isEmpty());
        QCOMPARE(start->errors, line);
    }
}

void TestSingleInstance::longSocketPathStillLetsCopiesMeet_data()
{
    QTest::addColumn<int>("socketPathLength");
    QTest::addColumn<bool>("besideTheLock");
    // The first two rows pin the border from both sides: a path of 106 stays beside the lock, one
    // of 107 goes to the short directory.
    QTest::newRow("just fits") << 106 << true;
    QTest::newRow("one byte too long") << 107 << false;
    QTest::newRow("far too long") << 300 << false;
}

void TestSingleInstance::longSocketPathStillLetsCopiesMeet()
{
    QFETCH(int, socketPathLength);
    QFETCH(bool, besideTheLock);
    QTemporaryDir dir;
    const QString name = uniqueName();
    SingleInstance::Places places = placesIn(dir);
    const QString socketName = u'/' + name + QStringLiteral(".socket");
    // Solves for the length of one more directory name. With a directory of 30 characters and a
    // socket name of 28, slash included, a target of 106 gives 106 - 30 - 1 - 28 = 47, and 30 + 1
    // + 47 + 28 is 106 again.
    const qsizetype padding = socketPathLength - places.directory.size() - 1 - socketName.size();
    // The padding becomes a single file name, which Linux file systems limit to 255 bytes, and it
    // must have at least one character.
    QVERIFY2(padding > 0 && padding < 256, "the temporary directory's path is too long for this test");
    places.directory += u'/' + QString(padding, u'd');

    Start first(name, places);
    QVERIFY(first.runs);
    QCOMPARE(first.errors, QString());
    const QString socket = first.guard.socketPath();
    if (besideTheLock) {
        QCOMPARE(socket, places.directory + socketName);
    } else {
        QCOMPARE(QFileInfo(socket).absolutePath(), places.shortSocketDirectory);
        QVERIFY(isPrivate(places.shortSocketDirectory));
    }
    QSignalSpy called(&first.guard, &SingleInstance::showRequested);

    Start second(name, places, "token-9");
    QVERIFY(!second.runs);
    QCOMPARE(second.ports.texts(), QStringList({message}));
    QVERIFY(called.wait());
    QCOMPARE(called.at(0).at(0).toByteArray(), QByteArray("token-9"));
}

void TestSingleInstance::copyThatCannotListenRunsAndIsNotWaitedFor_data()
{
    QTest::addColumn<ListenFault>("fault");
    // %1 is the socket's path, %2 the short socket directory. Qt's own reason may follow.
    QTest::addColumn<QString>("warningStart");
    const QString prefix = QStringLiteral("kwib2: later copies cannot bring this one forward: ");
    QTest::newRow("a directory at the socket's path")
        << ListenFault::SomethingAtTheSocket << prefix + QStringLiteral("cannot listen on '%1': ");
    QTest::newRow("too long, no short socket directory")
        << ListenFault::NoShortSocketDirectory << prefix + QStringLiteral("cannot listen on '%1': ");
    QTest::newRow("short socket directory is a file")
        << ListenFault::ShortDirectoryIsAFile << prefix + QStringLiteral("'%2' is not a directory");
    QTest::newRow("short socket directory is a link")
        << ListenFault::ShortDirectoryIsALink << prefix + QStringLiteral("'%2' is a link");
    QTest::newRow("short socket directory open to others")
        << ListenFault::ShortDirectoryOpenToOthers << prefix + QStringLiteral("'%2' is open to other users");
    QTest::newRow("short socket directory of another user")
        << ListenFault::ShortDirectoryOfAnotherUser
        << prefix + QStringLiteral("'%2' belongs to another user");
}

void TestSingleInstance::copyThatCannotListenRunsAndIsNotWaitedFor()
{
    QFETCH(ListenFault, fault);
    QFETCH(QString, warningStart);
    QTemporaryDir dir;
    const QString name = uniqueName();
    SingleInstance::Places places = placesIn(dir);
    // 120 characters are more than the longest socket path that fits, so the guard has to turn to
    // the short directory, where these faults lie. The fault at the socket itself needs the
    // ordinary short path.
    if (fault != ListenFault::SomethingAtTheSocket)
        places.directory += u'/' + QString(120, u'd');
    // Kept as a copy because one case clears the member, and the expected warning is built from it
    // afterwards.
    const QString shortDirectory = places.shortSocketDirectory;
    switch (fault) {
    case ListenFault::SomethingAtTheSocket:
        // The inner directory makes the one at the socket's path non-empty, so it cannot simply be
        // removed to make room.
        QVERIFY(QDir().mkpath(SingleInstance(name, places).socketPath() + QStringLiteral("/in the way")));
        break;
    case ListenFault::NoShortSocketDirectory:
        places.shortSocketDirectory.clear();
        break;
    case ListenFault::ShortDirectoryIsAFile:
        QVERIFY(makeFile(shortDirectory));
        break;
    case ListenFault::ShortDirectoryIsALink:
        // The link's target is a directory with the right owner and mode, so being a link is the
        // one thing wrong.
        QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("elsewhere")),
                             QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("elsewhere")), shortDirectory));
        break;
    case ListenFault::ShortDirectoryOpenToOthers:
        QVERIFY(QDir().mkdir(shortDirectory));
        // Set separately because the umask would cut the bits that mkdir gives.
        QVERIFY(QFile::setPermissions(shortDirectory, QFileDevice::Permissions(0x7777)));
        break;
    case ListenFault::ShortDirectoryOfAnotherUser:
        // Closed to others from the start, so that only the owner is at fault.
        QVERIFY(QDir().mkdir(shortDirectory, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        if (chown(QFile::encodeName(shortDirectory).constData(), 65534, 65534) != 0)
            QSKIP("only root can give a directory to another user");
        break;
    }

    Start first(name, places);
    QVERIFY(first.runs);
    QVERIFY(first.ports.shown.isEmpty());
    // Plain replacement instead of arg, as each row's text uses only one of the two markers.
    const QString expected = QString(warningStart)
                                 .replace(QStringLiteral("%1"), first.guard.socketPath())
                                 .replace(QStringLiteral("%2"), shortDirectory);
    QVERIFY2(first.errors.startsWith(expected), qPrintable(first.errors));
    // The warning must be one line: a single newline, at the very end, whatever reason Qt adds.
    QVERIFY2(first.errors.endsWith(u'\n') && first.errors.count(u'\n') == 1, qPrintable(first.errors));

    // It holds the lock, so a second start is refused, and it does not wait for a call to go through.
    Start second(name, places);
    QVERIFY(!second.runs);
    QCOMPARE(second.ports.texts(), QStringList({message}));
    QCOMPARE(second.guard.askFirstCopyToShow({}), SingleInstance::Call::NobodyListens);
}

KWIB_TEST_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
