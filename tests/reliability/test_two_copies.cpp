#include "app/SingleInstance.h"
#include "TestMain.h"

#include <cerrno>
#include <poll.h>
#include <QProcess>
#include <QTest>
#include <QUuid>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// Generous, so a loaded machine fails with a message instead of hanging.
constexpr int WaitMs = 60'000;

QString uniqueName()
{
    return QStringLiteral("Kwib 2 race ") + QUuid::createUuid().toString(QUuid::Id128).left(8);
}

struct Pipe {
    int fds[2] = {-1, -1};
    Pipe()
    {
        if (pipe(fds) != 0)
            qFatal("no pipe");
    }
    ~Pipe()
    {
        closeRead();
        closeWrite();
    }
    void closeRead()
    {
        if (fds[0] >= 0)
            close(fds[0]);
        fds[0] = -1;
    }
    void closeWrite()
    {
        if (fds[1] >= 0)
            close(fds[1]);
        fds[1] = -1;
    }
};

// Blocks until the other end is closed.
void waitForClose(int fd)
{
    char c;
    while (read(fd, &c, 1) > 0 || errno == EINTR) {
    }
}

// Two starts released by one close: each claims, says whether it won, and keeps its lock until the
// test has heard both. Gives the two answers, "1" for a copy that may run.
QByteArray raceTwoCopies(const QString &directory, const QString &name)
{
    Pipe go;
    Pipe answers;
    Pipe release;
    pid_t copies[2];
    for (pid_t &copy : copies) {
        copy = fork();
        if (copy == 0) {
            go.closeWrite();
            release.closeWrite();
            waitForClose(go.fds[0]);
            SingleInstance guard(name, directory);
            const char won = guard.claim() ? '1' : '0';
            if (write(answers.fds[1], &won, 1) != 1)
                _exit(1);
            waitForClose(release.fds[0]);
            _exit(0);
        }
    }
    answers.closeWrite();
    go.closeWrite();
    QByteArray heard;
    while (heard.size() < 2) {
        pollfd p{answers.fds[0], POLLIN, 0};
        char c;
        if (poll(&p, 1, WaitMs) <= 0 || read(answers.fds[0], &c, 1) != 1)
            break;
        heard.append(c);
    }
    release.closeWrite();
    for (const pid_t copy : copies) {
        int status = 0;
        waitpid(copy, &status, 0);
    }
    return heard;
}

} // namespace

class TestTwoCopies : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void copiesStartedTogetherLeaveOneRunning();
    void lockOfAKilledCopy_data();
    void lockOfAKilledCopy();
};

void TestTwoCopies::copiesStartedTogetherLeaveOneRunning()
{
    // A lost race shows only now and then, so it is run again and again.
    for (int round = 0; round < 20; ++round) {
        QTemporaryDir dir;
        QByteArray answers = raceTwoCopies(dir.path(), uniqueName());
        std::sort(answers.begin(), answers.end());
        QVERIFY2(answers == "01", qPrintable(QStringLiteral("round %1: the copies answered '%2'")
                                                 .arg(round)
                                                 .arg(QString::fromLatin1(answers))));
    }
}

void TestTwoCopies::lockOfAKilledCopy_data()
{
    QTest::addColumn<bool>("pidRunsThisProgram");
    // After a reboot the dead copy's number can belong to any other program, or to this one; the
    // lock is free all the same, since nobody holds it.
    QTest::newRow("its number now runs another program") << false;
    QTest::newRow("its number runs this program") << true;
}

void TestTwoCopies::lockOfAKilledCopy()
{
    QFETCH(bool, pidRunsThisProgram);
    QTemporaryDir dir;
    const QString name = uniqueName();
    const pid_t killed = fork();
    if (killed == 0) {
        SingleInstance copy(name, dir.path());
        if (!copy.claim())
            _exit(1);
        kill(getpid(), SIGKILL);
    }
    int status = 0;
    QCOMPARE(waitpid(killed, &status, 0), killed);
    QVERIFY(WIFSIGNALED(status));

    QProcess other;
    other.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    QVERIFY(other.waitForStarted(WaitMs));
    const auto terminate = qScopeGuard([&] {
        other.kill();
        other.waitForFinished(WaitMs);
    });
    // The lock names its holder by number on its first line.
    SingleInstance next(name, dir.path());
    QFile lock(next.lockPath());
    QVERIFY(lock.open(QIODevice::ReadOnly));
    QByteArray content = lock.readAll();
    lock.close();
    QCOMPARE(content.left(content.indexOf('\n')), QByteArray::number(killed));
    const qint64 holder = pidRunsThisProgram ? QCoreApplication::applicationPid() : other.processId();
    content.replace(0, content.indexOf('\n'), QByteArray::number(holder));
    QVERIFY(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(lock.write(content), content.size());
    lock.close();

    QVERIFY(next.claim());
}

KWIB_TEST_MAIN(TestTwoCopies)
#include "test_two_copies.moc"
