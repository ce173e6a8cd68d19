#include "app/SingleInstance.h"
#include "FakePorts.h"

#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>
#include <QUuid>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

const QString message = QStringLiteral("Możesz otworzyć tylko jedną kopię programu !");

QString uniqueName()
{
    return QStringLiteral("Kwib 2 test ") + QUuid::createUuid().toString(QUuid::Id128).left(8);
}

// Every place a copy may use, all inside one temporary directory.
SingleInstance::Places placesIn(const QTemporaryDir &dir)
{
    return {dir.filePath(QStringLiteral("run")), dir.filePath(QStringLiteral("cache/kwib2")),
            dir.filePath(QStringLiteral("s"))};
}

// Owner may read, write and enter it; nobody else may do anything.
bool isPrivate(const QString &directory)
{
    const QFileDevice::Permissions ownerAll = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    return (QFileInfo(directory).permissions() & (ownerAll | QFileDevice::Permissions(0x0077))) == ownerAll;
}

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
        _exit(crashing.claim() && crashing.warning().isEmpty() == listens ? 0 : 1);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// One start of the program: whether it may run, what it showed and what it wrote on standard error.
struct Start {
    Start(const QString &name, const SingleInstance::Places &places, const QByteArray &token = {})
        : guard(name, places)
    {
        QTextStream stream(&errors);
        runs = runAsOnlyCopy(guard, ports, token, stream);
    }

    SingleInstance guard;
    FakePorts ports;
    QString errors;
    bool runs = false;
};

enum class DirectoryFault { NoDirectory, FileInTheWay, UnderAFile, StuckStaleLock };

enum class ListenFault {
    SomethingAtTheSocket,
    NoShortSocketDirectory,
    ShortDirectoryIsAFile,
    ShortDirectoryIsALink,
    ShortDirectoryOpenToOthers,
    ShortDirectoryOfAnotherUser,
};

} // namespace

Q_DECLARE_METATYPE(DirectoryFault)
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
    QSignalSpy called(&first.guard, &SingleInstance::showRequested);

    // The fallback is no way round a lock that another copy holds.
    Start second(name, placesIn(dir), "token-42");
    QVERIFY(!second.runs);
    QCOMPARE(second.ports.texts(FakePorts::Kind::Information), QStringList({message}));
    QCOMPARE(second.errors, QString());
    QVERIFY(called.wait());
    QCOMPARE(called.count(), 1);
    QCOMPARE(called.at(0).at(0).toByteArray(), QByteArray("token-42"));

    // Another copy with another name is no rival.
    SingleInstance other(uniqueName(), placesIn(dir));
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
    const QByteArray file("/home/ala/moje zbiory/kat/P\xB3yty 100%.kw");

    SingleInstance second(name, placesIn(dir));
    QVERIFY(!second.claim());
    QCOMPARE(second.askFirstCopyToShow("token-7", file), SingleInstance::Call::Delivered);
    QVERIFY(opened.wait());
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.at(0).at(0).toByteArray(), QByteArray("token-7"));
    QCOMPARE(opened.at(0).at(0).toByteArray(), file);

    QCOMPARE(second.askFirstCopyToShow({}), SingleInstance::Call::Delivered);
    QVERIFY(QTest::qWaitFor([&] { return shown.count() == 2; }));
    QCOMPARE(shown.at(1).at(0).toByteArray(), QByteArray());
    QCOMPARE(opened.count(), 1);
}

void TestSingleInstance::lockIsFreeAgainWhenTheFirstEnds()
{
    QTemporaryDir dir;
    const QString name = uniqueName();
    {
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
    SingleInstance probe(name, placesIn(dir));
    if (!crashedCopyListened)
        QVERIFY(QDir().mkpath(probe.socketPath() + QStringLiteral("/in the way")));
    QVERIFY(crashAfterClaiming(name, placesIn(dir), crashedCopyListened));
    QVERIFY(QFile::exists(probe.lockPath()));
    QVERIFY(QFile::exists(probe.socketPath()));
    if (!crashedCopyListened)
        QVERIFY(QDir(probe.socketPath()).removeRecursively());

    SingleInstance next(name, placesIn(dir));
    QVERIFY(next.claim());
    QCOMPARE(next.warning(), QString());
    QSignalSpy called(&next, &SingleInstance::showRequested);
    Start later(name, placesIn(dir));
    QVERIFY(!later.runs);
    QVERIFY(called.wait());
}

void TestSingleInstance::unusableDirectoryFallsBack_data()
{
    QTest::addColumn<DirectoryFault>("fault");
    // Faults that hold for root too.
    QTest::newRow("no runtime directory") << DirectoryFault::NoDirectory;
    QTest::newRow("a file where it must be") << DirectoryFault::FileInTheWay;
    QTest::newRow("under a file") << DirectoryFault::UnderAFile;
    QTest::newRow("a stale lock that cannot be removed") << DirectoryFault::StuckStaleLock;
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
        places.directory += QStringLiteral("/run");
        break;
    case DirectoryFault::StuckStaleLock:
        QVERIFY(crashAfterClaiming(name, places, true));
        // QLockFile removes a stale lock only under a second lock beside it; a directory there
        // stands in for a full or read-only directory, which would not stop root.
        QVERIFY(QDir().mkpath(SingleInstance(name, places).lockPath() + QStringLiteral(".rmlock/x")));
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
    const SingleInstance::Places places(dir.filePath(QStringLiteral("file")),
                                        dir.filePath(QStringLiteral("file/kwib2")),
                                        dir.filePath(QStringLiteral("s")));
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
    const qsizetype padding = socketPathLength - places.directory.size() - 1 - socketName.size();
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
    if (fault != ListenFault::SomethingAtTheSocket)
        places.directory += u'/' + QString(120, u'd');
    const QString shortDirectory = places.shortSocketDirectory;
    switch (fault) {
    case ListenFault::SomethingAtTheSocket:
        QVERIFY(QDir().mkpath(SingleInstance(name, places).socketPath() + QStringLiteral("/in the way")));
        break;
    case ListenFault::NoShortSocketDirectory:
        places.shortSocketDirectory.clear();
        break;
    case ListenFault::ShortDirectoryIsAFile:
        QVERIFY(makeFile(shortDirectory));
        break;
    case ListenFault::ShortDirectoryIsALink:
        QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("elsewhere")),
                             QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("elsewhere")), shortDirectory));
        break;
    case ListenFault::ShortDirectoryOpenToOthers:
        QVERIFY(QDir().mkdir(shortDirectory));
        QVERIFY(QFile::setPermissions(shortDirectory, QFileDevice::Permissions(0x7777)));
        break;
    case ListenFault::ShortDirectoryOfAnotherUser:
        QVERIFY(QDir().mkdir(shortDirectory, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        if (chown(QFile::encodeName(shortDirectory).constData(), 65534, 65534) != 0)
            QSKIP("only root can give a directory to another user");
        break;
    }

    Start first(name, places);
    QVERIFY(first.runs);
    QVERIFY(first.ports.shown.isEmpty());
    const QString expected = QString(warningStart)
                                 .replace(QStringLiteral("%1"), first.guard.socketPath())
                                 .replace(QStringLiteral("%2"), shortDirectory);
    QVERIFY2(first.errors.startsWith(expected), qPrintable(first.errors));
    QVERIFY2(first.errors.endsWith(u'\n') && first.errors.count(u'\n') == 1, qPrintable(first.errors));

    // It holds the lock, so a second start is refused, and it does not wait for a call to go through.
    Start second(name, places);
    QVERIFY(!second.runs);
    QCOMPARE(second.ports.texts(), QStringList({message}));
    QCOMPARE(second.guard.askFirstCopyToShow({}), SingleInstance::Call::NobodyListens);
}

QTEST_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
