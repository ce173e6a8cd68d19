#include "app/SingleInstance.h"
#include "FakePorts.h"

#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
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

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void secondCopyTellsAndCallsTheFirst();
    void lockIsFreeAgainWhenTheFirstEnds();
    void crashedCopyDoesNotBlockTheNext();
    void lockThatCannotBeMadeEndsTheCopy();
};

void TestSingleInstance::secondCopyTellsAndCallsTheFirst()
{
    QTemporaryDir dir;
    const QString name = uniqueName();
    SingleInstance first(name, dir.path());
    FakePorts firstPorts;
    QVERIFY(runAsOnlyCopy(first, firstPorts, {}));
    QVERIFY(firstPorts.shown.isEmpty());
    QSignalSpy called(&first, &SingleInstance::showRequested);

    SingleInstance second(name, dir.path());
    FakePorts secondPorts;
    QVERIFY(!runAsOnlyCopy(second, secondPorts, "token-42"));
    QCOMPARE(secondPorts.texts(FakePorts::Kind::Information), QStringList({message}));
    QVERIFY(called.wait());
    QCOMPARE(called.count(), 1);
    QCOMPARE(called.at(0).at(0).toByteArray(), QByteArray("token-42"));

    // Another copy with another name is no rival.
    SingleInstance other(uniqueName(), dir.path());
    QVERIFY(other.claim());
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

void TestSingleInstance::crashedCopyDoesNotBlockTheNext()
{
    QTemporaryDir dir;
    const QString name = uniqueName();
    SingleInstance probe(name, dir.path());
    const pid_t child = fork();
    if (child == 0) {
        // A copy that dies holding its lock and leaving its socket behind.
        SingleInstance crashing(name, dir.path());
        _exit(crashing.claim() ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QVERIFY(QFile::exists(probe.lockPath()));
    QVERIFY(QFile::exists(probe.socketPath()));

    SingleInstance next(name, dir.path());
    QVERIFY(next.claim());
    QSignalSpy called(&next, &SingleInstance::showRequested);
    SingleInstance later(name, dir.path());
    FakePorts ports;
    QVERIFY(!runAsOnlyCopy(later, ports, {}));
    QVERIFY(called.wait());
}

void TestSingleInstance::lockThatCannotBeMadeEndsTheCopy()
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("not-a-directory")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SingleInstance guard(uniqueName(), blocker.fileName());
    FakePorts ports;
    QVERIFY(!runAsOnlyCopy(guard, ports, {}));
    QCOMPARE(ports.texts(), QStringList({message}));
}

QTEST_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
