/*
 * Starts the built program as a child process and judges it from outside, by its exit status, its
 * output and what it leaves on disk. init() lays out a temporary directory with a start directory,
 * a runtime directory and a plain file. run() launches the program in that start directory and
 * returns a Run, and runtimeEntries() then tells whether anything was left behind. The last test
 * cannot use run(), so it forks by itself and watches the child's working directory through /proc.
 */
#include "TestMain.h"

#include <csignal>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The real program, started with no display at all: whatever its command line asks that needs no
// window must work there, and end without a window and without the single-copy lock.
class TestProgramCommandLine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each data row, so every run of the program finds an untouched
    // directory tree.
    void init();
    void printsAndEnds_data();
    void printsAndEnds();
    void refusesWithStatusTwo_data();
    void refusesWithStatusTwo();
    void startsInADirectoryWhosePathIsNotUtf8_data();
    void startsInADirectoryWhosePathIsNotUtf8();

private:
    struct Run {
        // Stays -1 when the program crashed, was killed or did not start; a normal exit gives 0 to
        // 255.
        int status = -1;
        QString out;
        QString err;
    };
    Run run(const QStringList &arguments);
    QStringList runtimeEntries() const;

    // Replacing the pointer in init() destroys the former object, which removes its directory from
    // the disk.
    std::unique_ptr<QTemporaryDir> m_work;
};

void TestProgramCommandLine::init()
{
    m_work = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(m_work->path()).mkpath(QStringLiteral("run")));
    QVERIFY(QDir(m_work->path()).mkpath(QStringLiteral("start/Kat")));
    // An empty file is enough: it only has to exist and not be a directory. The temporary QFile
    // closes it at once.
    QVERIFY(QFile(m_work->path() + QStringLiteral("/plik")).open(QIODevice::WriteOnly));
}

TestProgramCommandLine::Run TestProgramCommandLine::run(const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Any of these could lead the child to a display or a platform plugin of the desktop that runs
    // the tests.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    // A private runtime directory keeps the child apart from a copy the user may be running, and
    // makes anything found there its own.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_work->path() + QStringLiteral("/run"));
    // The expected messages include the system's error texts in English, so the locale is fixed.
    // LANGUAGE goes as well, because it can override the locale in the choice of translations.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.remove(QStringLiteral("LANGUAGE"));

    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(m_work->path() + QStringLiteral("/start"));
    process.start(QStringLiteral(KWIB_PROGRAM), arguments);
    // Fails after a minute, and also when the program could not be started. The child is killed
    // and waited for, and the default Run with status -1 makes the caller's comparison fail.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    Run result;
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.err = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

// What a copy that claimed the single copy would have left in the runtime directory.
QStringList TestProgramCommandLine::runtimeEntries() const
{
    // Hidden and System are needed to list dot files and sockets, which entryList() would
    // otherwise leave out.
    return QDir(m_work->path() + QStringLiteral("/run"))
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

void TestProgramCommandLine::printsAndEnds_data()
{
    QTest::addColumn<QStringList>("arguments");
    // An expected text that ends in a newline is the whole output; any other is a piece the output
    // must contain. The help text is checked only by such a piece, so its wording can change.
    QTest::addColumn<QString>("expected");

    QTest::newRow("--version") << QStringList{QStringLiteral("--version")}
                               << QStringLiteral("kwib2 " KWIB_VERSION "\n");
    // The version is asked for together with an unusable directory: the option must win before the
    // directory is looked at.
    QTest::newRow("-v, with a directory that does not exist")
        << QStringList{QStringLiteral("-v"), QStringLiteral("/brak")}
        << QStringLiteral("kwib2 " KWIB_VERSION "\n");
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << QStringLiteral("[DIRECTORY]");
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << QStringLiteral("[DIRECTORY]");
}

void TestProgramCommandLine::printsAndEnds()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);

    const Run result = run(arguments);
    QCOMPARE(result.err, QString());
    QCOMPARE(result.status, 0);
    if (expected.endsWith(u'\n'))
        QCOMPARE(result.out, expected);
    else
        QVERIFY2(result.out.contains(expected), qPrintable(result.out));
    QCOMPARE(runtimeEntries(), QStringList());
}

void TestProgramCommandLine::refusesWithStatusTwo_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("firstLine");
    // How many lines go to the error output. A bad directory gives one line and a wrong command
    // line two, of which only the first is compared.
    QTest::addColumn<int>("lines");

    // Resolved from the start directory, so it points beside it, where init() creates nothing of
    // that name. The message must quote the path as given.
    QTest::newRow("missing directory")
        << QStringList{QStringLiteral("../brak")}
        << QStringLiteral("kwib2: cannot use '../brak' as the start directory: No such file or directory")
        << 1;
    QTest::newRow("a file, not a directory")
        << QStringList{QStringLiteral("../plik")}
        << QStringLiteral("kwib2: cannot use '../plik' as the start directory: Not a directory") << 1;
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--bogus")}
                                    << QStringLiteral("kwib2: Unknown option 'bogus'.") << 2;
    QTest::newRow("two directories") << QStringList{QStringLiteral("."), QStringLiteral("..")}
                                     << QStringLiteral("kwib2: Only one DIRECTORY can be given.") << 2;
}

void TestProgramCommandLine::refusesWithStatusTwo()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, firstLine);
    QFETCH(int, lines);

    const Run result = run(arguments);
    QCOMPARE(result.status, 2);
    QCOMPARE(result.out, QString());
    QVERIFY2(result.err.endsWith(u'\n'), qPrintable(result.err));
    // The final newline is cut off first, or split() would add an empty line and one message would
    // count as two.
    const QStringList errLines = result.err.chopped(1).split(u'\n');
    QCOMPARE(errLines.size(), lines);
    QCOMPARE(errLines.first(), firstLine);
    QCOMPARE(runtimeEntries(), QStringList());
}

void TestProgramCommandLine::startsInADirectoryWhosePathIsNotUtf8_data()
{
    // Paths in the work directory: "Zbiór" as unzipping an old archive of Windows files leaves it,
    // and "Zbiñr", which Qt's own arguments read the same, as they read any byte that is not UTF-8.
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::newRow("alone") << QByteArrayList{"Zbi\xF3r"};
    // The second path is the option's value, not a start directory. Both turn into the same text
    // once decoded, so a program that searched its raw arguments for that text could pick the
    // wrong one.
    QTest::newRow("before a Qt option's value that reads the same")
        << QByteArrayList{"Zbi\xF3r", "-qwindowicon", "Zbi\xF1r"};
}

// Qt's arguments cannot hold such a path, so the program is started by hand, with no display to
// need: it runs offscreen and is ended once it has entered the directory.
void TestProgramCommandLine::startsInADirectoryWhosePathIsNotUtf8()
{
    QFETCH(QByteArrayList, arguments);
    // Paths are kept as bytes from here on, since a QString could not give back the byte that is
    // not UTF-8.
    const QByteArray work = QFile::encodeName(m_work->path()) + '/';
    // Both directories exist, so entering the wrong one would succeed and show in the final
    // comparison.
    for (const QByteArray name : {"Zbi\xF3r", "Zbi\xF1r"})
        QVERIFY(::mkdir((work + name).constData(), 0755) == 0);
    const QByteArray start = work + arguments.first();
    const QByteArray runtime = work + "run";
    QByteArrayList given{"kwib2"};
    // Options pass unchanged and the rest become absolute paths. The second row gives kwib2, the
    // first path, -qwindowicon and the second path.
    for (const QByteArray &argument : arguments)
        given.append(argument.startsWith('-') ? argument : work + argument);
    // Holds pointers into the byte arrays of given, which must stay unchanged until execv() has
    // run. The null pointer at the end is how execv() finds the end of the list.
    std::vector<char *> argv;
    for (QByteArray &argument : given)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    // If execv() fails, _exit() ends the child without running destructors; the copied
    // QTemporaryDir would otherwise delete the directory that the parent still uses. The loop
    // below would report that end as 32512, which is 127 in the raw form of waitpid().
    if (child == 0) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("XDG_RUNTIME_DIR", runtime.constData(), 1);
        ::execv(KWIB_PROGRAM, argv.data());
        ::_exit(127);
    }
    QVERIFY(child > 0);
    const QByteArray cwdLink = "/proc/" + QByteArray::number(child) + "/cwd";
    // It starts where the test runs, outside the work directory.
    QByteArray entered;
    // Polls up to 600 times with 100 ms between, about a minute, until the child's working
    // directory lies under the work directory.
    for (int attempt = 0; attempt < 600 && !entered.startsWith(work); ++attempt) {
        char target[4096];
        const ssize_t length = ::readlink(cwdLink.constData(), target, sizeof target);
        // readlink() writes no terminating zero, so the length marks the end. A failed read gives
        // an empty path and another try.
        entered = length > 0 ? QByteArray(target, length) : QByteArray();
        int status = 0;
        // WNOHANG returns 0 while the child runs. Its process id means that it has ended and been
        // collected, so the test fails here, before the kill below could signal a number no longer
        // its own.
        if (::waitpid(child, &status, WNOHANG) == child)
            QFAIL(qPrintable(QStringLiteral("the program ended with status %1").arg(status)));
        if (!entered.startsWith(work))
            QTest::qWait(100);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Compared only after the child has been killed and collected, so a failure cannot leave it
    // running. If the time ran out, the last directory seen is not the expected one and fails
    // here.
    QCOMPARE(entered, start);
}

KWIB_TEST_GUILESS_MAIN(TestProgramCommandLine)
#include "test_program_command_line.moc"
