/*
 * Turns raw command-line bytes into a decision to run, print or refuse, and a directory or
 * category file into a start directory, comparing both with expected results. The _data functions
 * fill rows, and the slot of the same name runs once for each row. The command-line tests look at
 * a returned StartRequest, while the later ones work on real directories below a QTemporaryDir.
 * Those move the current directory, which belongs to the whole process, so cleanup puts it back
 * after every row.
 */
#include "app/CategoryFileArgument.h"
#include "app/CommandLine.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using Outcome = StartRequest::Outcome;

class TestCommandLine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void startsWithTheDirectoryGiven_data();
    void startsWithTheDirectoryGiven();
    void refusesWrongCommandLines_data();
    void refusesWrongCommandLines();
    void helpNamesTheArgumentAndTheOptions();
    void versionIsNameAndVersion();
    void entersAnExistingDirectory();
    void entersARelativeDirectoryFromTheCurrentOne();
    void refusesADirectoryThatCannotBeEntered_data();
    void refusesADirectoryThatCannotBeEntered();
    void aCategoryFileStartsAboveItsCategoryDirectory_data();
    void aCategoryFileStartsAboveItsCategoryDirectory();

private:
    // Set once by initTestCase and read by cleanup. The path is absolute, so it works from
    // wherever a test has moved to.
    QString m_originalDirectory;
};

void TestCommandLine::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("kwib2"));
    // versionIsNameAndVersion expects these two values word for word, so a change here has to be
    // made there too.
    QCoreApplication::setApplicationVersion(QStringLiteral("2.7.1"));
    m_originalDirectory = QDir::currentPath();
}

// QTest calls this after each row, when the test's QTemporaryDir is already destroyed. Without it
// the next test could begin in a directory that no longer exists.
void TestCommandLine::cleanup()
{
    QDir::setCurrent(m_originalDirectory);
}

void TestCommandLine::startsWithTheDirectoryGiven_data()
{
    // Arguments and result are bytes because a file name need not be valid UTF-8. As decoded text,
    // \xF3 and \xF1 would both become U+FFFD and several rows below could not tell right from
    // wrong.
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<QByteArray>("directory");

    // With nothing on the line the directory comes back empty, not as the path of the current one.
    QTest::newRow("none: the current directory") << QByteArrayList() << QByteArray();
    QTest::newRow("absolute") << QByteArrayList{"/srv/zbiory"} << QByteArray("/srv/zbiory");
    QTest::newRow("relative, with spaces and Polish letters")
        << QByteArrayList{"moje zbiory/płyty"} << QByteArray("moje zbiory/płyty");
    // A leading dash makes an argument an option, as the refused "-x" row shows, unless "--"
    // stands before it.
    QTest::newRow("a name like an option, after --")
        << QByteArrayList{"--", "-zbiory"} << QByteArray("-zbiory");
    // Qt takes its own options once the application exists; they must not be taken for the directory.
    QTest::newRow("Qt options with values")
        << QByteArrayList{"-platform", "offscreen", "zbiory", "-style", "fusion"} << QByteArray("zbiory");
    // Neither option may swallow the next argument: --reverse takes no value and --qwindowtitle
    // carries its own after the equals sign.
    QTest::newRow("Qt options, two dashes and =")
        << QByteArrayList{"--reverse", "--qwindowtitle=Kwib", "zbiory"} << QByteArray("zbiory");
    // "Zbiór" as unzipping an old archive of Windows files leaves it; Qt's own decoding of
    // arguments reads it as "Zbi\uFFFDr", as it reads "Zbiñr" in Windows-1250 or any other bad byte.
    QTest::newRow("not UTF-8, before a Qt option's value that reads the same")
        << QByteArrayList{"Zbi\xF3r", "-qwindowicon", "Zbi\xF1r"} << QByteArray("Zbi\xF3r");
    // The option's value now comes first. A search by decoded text would stop at it and return the
    // bytes with \xF1 instead of \xF3.
    QTest::newRow("not UTF-8, after a Qt option's value that reads the same")
        << QByteArrayList{"-qwindowicon", "Zbi\xF1r", "Zbi\xF3r"} << QByteArray("Zbi\xF3r");
    // Both spell "Zbiór", in six bytes as UTF-8 and in five as Windows-1250. The answer has to be
    // the five bytes given as the directory, not their UTF-8 form.
    QTest::newRow("not UTF-8, its UTF-8 twin the value of a Qt option")
        << QByteArrayList{"-style", "Zbi\xC3\xB3r", "Zbi\xF3r"} << QByteArray("Zbi\xF3r");
    QTest::newRow("UTF-8, its Windows-1250 twin the value of a Qt option")
        << QByteArrayList{"Zbi\xC3\xB3r", "-style", "Zbi\xF3r"} << QByteArray("Zbi\xC3\xB3r");
    // Here even the bytes are equal, so position alone tells the option's value from the
    // directory.
    QTest::newRow("the same bytes as a Qt option's value")
        << QByteArrayList{"-qwindowtitle", "Zbi\xF3r", "Zbi\xF3r"} << QByteArray("Zbi\xF3r");
}

void TestCommandLine::startsWithTheDirectoryGiven()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(QByteArray, directory);

    // The program name goes first, as in argv, so each row lists just what follows it.
    const StartRequest request = readCommandLine(QByteArrayList{"kwib2"} + arguments);
    QCOMPARE(request.outcome, Outcome::Run);
    QCOMPARE(request.directory, directory);
    QVERIFY(request.text.isEmpty());
}

void TestCommandLine::refusesWrongCommandLines_data()
{
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<QString>("reason");

    QTest::newRow("unknown long option")
        << QByteArrayList{"--bogus"} << QStringLiteral("kwib2: Unknown option 'bogus'.");
    QTest::newRow("unknown option before a directory")
        << QByteArrayList{"-x", "zbiory"} << QStringLiteral("kwib2: Unknown option 'x'.");
    QTest::newRow("two directories") << QByteArrayList{"a", "b"}
                                     << QStringLiteral("kwib2: Only one DIRECTORY can be given.");
    // Both names decode to the same text, so a count made on decoded names could mistake them for
    // one directory.
    QTest::newRow("two directories that differ in a byte that is not UTF-8")
        << QByteArrayList{"Zbi\xF3r", "Zbi\xF1r"}
        << QStringLiteral("kwib2: Only one DIRECTORY can be given.");
    QTest::newRow("Qt option without its value")
        << QByteArrayList{"-platform"} << QStringLiteral("kwib2: Missing value after '-platform'.");
}

void TestCommandLine::refusesWrongCommandLines()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(QString, reason);

    const StartRequest request = readCommandLine(QByteArrayList{"kwib2"} + arguments);
    QCOMPARE(request.outcome, Outcome::Refuse);
    // Rows give the first line of the message; the hint, the same for every refusal here, is added
    // at this point.
    QCOMPARE(request.text, reason + QStringLiteral("\nTry 'kwib2 --help' for more information.\n"));
}

void TestCommandLine::helpNamesTheArgumentAndTheOptions()
{
    for (const QString &option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        // Help wins over everything else on the line, a wrong directory count included.
        const StartRequest request = readCommandLine({"kwib2", "a", "b", option.toUtf8()});
        QCOMPARE(request.outcome, Outcome::PrintAndEnd);
        // Fragments are compared, so the help can be reworded around them, but the bare word
        // "platform" must not occur anywhere in it.
        const QString &text = request.text;
        QVERIFY2(text.contains(QStringLiteral("[options] [DIRECTORY]")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("--version")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Kat directory")), qPrintable(text));
        // Qt's own options pass through but are not ours to advertise.
        QVERIFY2(!text.contains(QStringLiteral("platform")), qPrintable(text));
    }
}

void TestCommandLine::versionIsNameAndVersion()
{
    for (const QString &option : {QStringLiteral("--version"), QStringLiteral("-v")}) {
        const StartRequest request = readCommandLine({"kwib2", option.toUtf8()});
        QCOMPARE(request.outcome, Outcome::PrintAndEnd);
        QCOMPARE(request.text, QStringLiteral("kwib2 2.7.1\n"));
    }
}

void TestCommandLine::entersAnExistingDirectory()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/zbiory płyt");
    QVERIFY(QDir().mkdir(path));

    // An empty string means the directory was entered; otherwise the result is the message to
    // show. The path is passed as encoded bytes, the form it has on a command line.
    QCOMPARE(enterStartDirectory(QFile::encodeName(path)), QString());
    // The canonical path is compared because the system reports the current directory with links
    // resolved, and the temporary directory may lie behind one.
    QCOMPARE(QDir::currentPath(), QDir(path).canonicalPath());
}

void TestCommandLine::entersARelativeDirectoryFromTheCurrentOne()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("a/b")));
    QVERIFY(QDir::setCurrent(dir.path() + QStringLiteral("/a")));

    QCOMPARE(enterStartDirectory("b"), QString());
    QCOMPARE(QDir::currentPath(), QDir(dir.path() + QStringLiteral("/a/b")).canonicalPath());
}

void TestCommandLine::refusesADirectoryThatCannotBeEntered_data()
{
    // The temporary directory gets its name at run time, so rows hold the part below it and the
    // test joins the two.
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<QString>("reason");

    // The system's own error text is asked for here because its wording can differ between
    // platforms and languages.
    QTest::newRow("missing") << QStringLiteral("brak") << QString::fromLocal8Bit(strerror(ENOENT));
    QTest::newRow("a file") << QStringLiteral("plik") << QString::fromLocal8Bit(strerror(ENOTDIR));
    // The last name is missing too, but the path already stops at "plik", a file, so the error is
    // ENOTDIR and not ENOENT.
    QTest::newRow("under a file") << QStringLiteral("plik/zbiory")
                                  << QString::fromLocal8Bit(strerror(ENOTDIR));
}

void TestCommandLine::refusesADirectoryThatCannotBeEntered()
{
    QFETCH(QString, relativePath);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    // This file makes two of the rows fail; "brak" is deliberately not created.
    QFile file(dir.path() + QStringLiteral("/plik"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString before = QDir::currentPath();

    const QString path = dir.path() + u'/' + relativePath;
    QCOMPARE(enterStartDirectory(QFile::encodeName(path)),
             QStringLiteral("kwib2: cannot use '%1' as the start directory: %2\n").arg(path, reason));
    // A refusal must leave the current directory as it was.
    QCOMPARE(QDir::currentPath(), before);
}

void TestCommandLine::aCategoryFileStartsAboveItsCategoryDirectory_data()
{
    QTest::addColumn<QString>("argument");
    // The start directory, relative to the test's directory; empty when the argument is no file.
    QTest::addColumn<QString>("startDir");
    // Separates two kinds of empty startDir: true expects a problem text, false expects neither a
    // file nor a problem.
    QTest::addColumn<bool>("refused");
    QTest::newRow("in Kat") << "zbiory/Kat/Jazz.kw"
                            << "zbiory" << false;
    QTest::newRow("in kat, extension in capitals") << "inne/kat/Rock.KW"
                                                   << "inne" << false;
    // The link is resolved, so the result names "zbiory" and not "link".
    QTest::newRow("through a link to the start directory") << "link/Kat/Jazz.kw"
                                                           << "zbiory" << false;
    QTest::newRow("in a directory of another name") << "zbiory/Pobrane/Jazz.kw" << QString() << true;
    // "obie" holds both Kat and kat, and there the lower-case one does not count; "inne" has kat
    // alone, so its file is accepted.
    QTest::newRow("in a kat that loses to Kat") << "obie/kat/Jazz.kw" << QString() << true;
    QTest::newRow("a directory named like a category") << "zbiory/Kat/Katalog.kw" << QString() << false;
    QTest::newRow("no category extension") << "zbiory/Kat/lista.txt" << QString() << false;
}

// A file manager names the category file it opens; the start directory is the one above its Kat.
void TestCommandLine::aCategoryFileStartsAboveItsCategoryDirectory()
{
    QFETCH(QString, argument);
    QFETCH(QString, startDir);
    QFETCH(bool, refused);
    QTemporaryDir dir;
    // Expected paths are compared byte for byte with resolved ones, so the root has to be free of
    // links as well.
    const QString root = QFileInfo(dir.path()).canonicalFilePath();
    // Creating obie/Kat beside obie/kat needs a file system that tells case apart; elsewhere they
    // would be one directory.
    for (const char *path : {"zbiory/Kat/Katalog.kw", "zbiory/Pobrane", "inne/kat", "obie/Kat", "obie/kat"})
        QVERIFY(QDir(root).mkpath(QString::fromLatin1(path)));
    for (const char *path : {"zbiory/Kat/Jazz.kw", "zbiory/Kat/lista.txt", "zbiory/Pobrane/Jazz.kw",
                             "inne/kat/Rock.KW", "obie/kat/Jazz.kw"}) {
        // Opening for writing creates an empty file, which is enough here: the rows turn on path
        // and kind, not on content.
        QFile file(root + u'/' + QString::fromLatin1(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QFile::link(root + QStringLiteral("/zbiory"), root + QStringLiteral("/link")));
    // The arguments are relative, so they are looked up from the root of this tree.
    QDir::setCurrent(root);

    QString problem;
    const std::optional<CategoryFileArgument> file =
        readCategoryFileArgument(QFile::encodeName(argument), &problem);
    QCOMPARE(!problem.isEmpty(), refused);
    QCOMPARE(file.has_value(), !startDir.isEmpty());
    if (refused)
        QCOMPARE(problem,
                 QStringLiteral("'%1' is not in the Kat directory of a start directory").arg(argument));
    // Rows without a file end here, since everything below dereferences it.
    if (!file)
        return;
    const QByteArray start = QFile::encodeName(root + u'/' + startDir);
    const QByteArray name = QFile::encodeName(argument.section(u'/', -1));
    QCOMPARE(file->startDir, start);
    // The directory keeps the case it was given in. For "link/Kat/Jazz.kw" section 1 is "Kat" and
    // the last is "Jazz.kw", so the path expected is root/zbiory/Kat/Jazz.kw.
    QCOMPARE(file->path, start + '/' + QFile::encodeName(argument.section(u'/', 1, 1)) + '/' + name);
    // The copy that runs there opens it by its file name; one in another start directory does not.
    QCOMPARE(categoryFileIn(file->startDir, file->path), std::optional<QByteArray>(name));
    // No accepted row lies in "obie", so it serves as the other start directory for each of them.
    QCOMPARE(categoryFileIn(QFile::encodeName(root + QStringLiteral("/obie")), file->path), std::nullopt);
}

KWIB_TEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
