/*
 * Checks how category files are found, named and listed in a directory called Kat, in whatever
 * case it is spelled, under a start directory. Each test builds real entries in a temporary
 * directory, some through plain system calls because their names are not UTF-8 or they are links,
 * FIFOs or sockets, and then asks CategoryPaths or listCategoryFiles() about them. Paths stay raw
 * bytes throughout; only FileNames::categoryName() turns a file name into text. Several tests
 * create names that differ only in case, so they need a case-sensitive file system.
 */
#include "disk/CategoryListing.h"
#include "disk/CategoryPaths.h"
#include "disk/KwibError.h"
#include "format/FileNames.h"
#include "TestMain.h"

#include "TempStartDir.h"

#include <algorithm>
#include <fcntl.h>
#include <QDir>
#include <QFile>
#include <QTest>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{

// "Łódź.kw" as an old archive of Windows files leaves it: Windows-1250 bytes, not UTF-8.
const QByteArray Cp1250Name = QByteArrayLiteral("\xA3\xF3"
                                                "d\x9F.kw");

// Sorting makes the comparison independent of the order in which the directory is read. It goes by
// byte value, so a dot comes before capitals and capitals before small letters.
QByteArrayList sortedFiles(const QByteArray &startDir)
{
    std::vector<QByteArray> files = listCategoryFiles(startDir);
    std::sort(files.begin(), files.end());
    return QByteArrayList(files.begin(), files.end());
}

// QFile cannot name a file whose name is not UTF-8.
void touch(const QByteArray &path)
{
    // Without O_TRUNC or O_EXCL a file that already exists is opened and keeps its content.
    const int fd = ::open(path.constData(), O_CREAT | O_WRONLY, 0600);
    QVERIFY(fd >= 0);
    ::close(fd);
}

// Everything that is no regular file yet holds a name: a link that leads nowhere, a FIFO, a socket
// and a directory, each named "<prefix><kind>.kw".
void makeOddEntries(const QByteArray &kat, const QByteArray &prefix = {})
{
    // A symbolic link stores its target as mere text, so making it succeeds although the target
    // does not exist.
    QVERIFY(::symlink("/nonexistent/target.kw", kat + '/' + prefix + "dangling.kw") == 0);
    QVERIFY(::mkfifo(kat + '/' + prefix + "fifo.kw", 0600) == 0);
    QVERIFY(::mkdir(kat + '/' + prefix + "dir.kw", 0700) == 0);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Zero-filled, so the path copied in below stays zero-terminated.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = kat + '/' + prefix + "socket.kw";
    // Strictly less, to leave room for the terminating zero: a socket path has a small fixed
    // limit, and a long temporary directory could exceed it.
    QVERIFY(size_t(socketPath.size()) < sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    // It is bind() that creates the entry in the directory; the entry remains after the descriptor
    // is closed.
    QVERIFY(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0);
    ::close(fd);
}

} // namespace

class TestCategoryPaths : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void findsTheDirectoryInAnyCase();
    void createsTheDirectoryOnlyWhenMissing();
    void namesAreTakenIgnoringCaseByAnythingInTheDirectory_data();
    void namesAreTakenIgnoringCaseByAnythingInTheDirectory();
    void refusesNamesThatLeaveTheDirectory_data();
    void refusesNamesThatLeaveTheDirectory();
    void listsRegularCategoryFilesByTheirExactNames();
    void showsNamesThatAreNotUtf8AsWindows1250();
    void missingDirectoryListsNothing();
};

void TestCategoryPaths::findsTheDirectoryInAnyCase()
{
    QTemporaryDir tmp;
    const QByteArray start = QFile::encodeName(tmp.path());
    // With no such directory yet, the answer is the default spelling, and nothing has to exist at
    // that path.
    QCOMPARE(CategoryPaths::directory(start), start + "/Kat");
    QDir(tmp.path()).mkdir(QStringLiteral("KAT"));
    QCOMPARE(CategoryPaths::directory(start), start + "/KAT");
    QDir(tmp.path()).mkdir(QStringLiteral("Kat"));
    // Both KAT and Kat exist now, and the exact spelling Kat wins over the other.
    QCOMPARE(CategoryPaths::directory(start), start + "/Kat");
}

void TestCategoryPaths::createsTheDirectoryOnlyWhenMissing()
{
    QTemporaryDir tmp;
    const QByteArray start = QFile::encodeName(tmp.path());
    // The directory is created as kat in small letters, unlike the default Kat that directory()
    // names while there is none; afterwards directory() finds the one that exists.
    CategoryPaths::ensureDirectory(start);
    QVERIFY(QFileInfo(tmp.path() + QStringLiteral("/kat")).isDir());
    QCOMPARE(CategoryPaths::directory(start), start + "/kat");
    CategoryPaths::ensureDirectory(start);
    // The second call must recognise kat as the directory and not put another spelling beside it,
    // so exactly one entry is left.
    QCOMPARE(QDir(tmp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"kat"});
}

void TestCategoryPaths::namesAreTakenIgnoringCaseByAnythingInTheDirectory_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("taken");
    // The name is given without its extension, and the file on disk is Beta.KW, so even this row
    // depends on the extension matching in any case.
    QTest::newRow("same spelling") << "Beta" << true;
    QTest::newRow("other case, extension too") << "BETA" << true;
    // The file behind this row is Łódź.kw in Windows-1250 bytes, so its name must be decoded first
    // and then compared ignoring case beyond ASCII.
    QTest::newRow("Polish capitals") << "ŁÓDŹ" << true;
    QTest::newRow("free") << "Nowa" << false;
    QTest::newRow("prefix only") << "Bet" << false;
    // A check that followed the link would find nothing and call the name free; the entry itself
    // is what takes the name.
    QTest::newRow("link that leads nowhere") << "Dangling" << true;
    QTest::newRow("FIFO") << "fifo" << true;
    QTest::newRow("socket") << "SOCKET" << true;
    QTest::newRow("directory") << "dir" << true;
}

void TestCategoryPaths::namesAreTakenIgnoringCaseByAnythingInTheDirectory()
{
    QFETCH(QString, name);
    QFETCH(bool, taken);
    TempStartDir dir;
    dir.writeFile(QStringLiteral("Kat/Beta.KW"), "");
    touch(dir.nativePath() + "/Kat/" + Cp1250Name);
    makeOddEntries(dir.nativePath() + "/Kat");
    QCOMPARE(CategoryPaths::nameTaken(dir.nativePath(), name), taken);
}

void TestCategoryPaths::refusesNamesThatLeaveTheDirectory_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("acceptable");
    QTest::newRow("plain") << QStringLiteral("Zakupy") << true;
    QTest::newRow("polish and spaces") << QStringLiteral("  Książki ") << true;
    QTest::newRow("dots inside") << QStringLiteral("a.b") << true;
    // An empty name is acceptable here, in keeping with a file called just .kw, whose category
    // name is empty.
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("parent") << QStringLiteral("..") << false;
    QTest::newRow("dot") << QStringLiteral(".") << false;
    QTest::newRow("up and out") << QStringLiteral("../x") << false;
    QTest::newRow("slash") << QStringLiteral("a/b") << false;
    QTest::newRow("backslash") << QStringLiteral("a\\b") << false;
    // The QByteArray leaves out the literal's closing zero, which a loop over the bare literal
    // would visit as one more character.
    for (const char c : QByteArray(":*?\"<>|"))
        QTest::addRow("refused %c", c) << (QStringLiteral("a") + QLatin1Char(c)) << false;
    QTest::newRow("tab") << QStringLiteral("a\tb") << false;
    QTest::newRow("newline") << QStringLiteral("a\nb") << false;
}

void TestCategoryPaths::refusesNamesThatLeaveTheDirectory()
{
    QFETCH(QString, name);
    QFETCH(bool, acceptable);
    QCOMPARE(CategoryPaths::isAcceptableName(name), acceptable);
    TempStartDir dir;
    if (acceptable) {
        // There is no result to compare: the row passes if checkName() returns without throwing.
        CategoryPaths::checkName(dir.nativePath(), name);
    } else {
        QVERIFY_THROWS_EXCEPTION(KwibError, CategoryPaths::checkName(dir.nativePath(), name));
    }
}

void TestCategoryPaths::listsRegularCategoryFilesByTheirExactNames()
{
    TempStartDir dir;
    for (const char *name : {"Zakupy.kw", "alfa.kw", "Beta.KW", "Gamma.KW", "gamma.Kw", ".kw", "a.b.kw",
                             "notes.txt", ".hidden.kw", "target.txt"})
        dir.writeFile(QStringLiteral("Kat/") + QString::fromUtf8(name), "");
    dir.writeFile(QStringLiteral("Kat/ro.kw"), "");
    // Left readable by its owner only, the file must still be listed, so write permission plays no
    // part.
    QFile::setPermissions(dir.katPath() + QStringLiteral("/ro.kw"), QFile::ReadOwner);
    const QByteArray kat = dir.nativePath() + "/Kat";
    // The relative target is resolved from the link's own directory, where target.txt is. The link
    // is listed because it leads to a regular file and its own name ends in .kw, while target.txt
    // itself is left out.
    QVERIFY(::symlink("target.txt", kat + "/link.kw") == 0);
    makeOddEntries(kat);

    // Gamma.KW and gamma.Kw both appear, since names differing only in case are separate files.
    // The dangling link, FIFO, socket and directory are missing despite their .kw names.
    QCOMPARE(sortedFiles(dir.nativePath()),
             QByteArrayList({".hidden.kw", ".kw", "Beta.KW", "Gamma.KW", "Zakupy.kw", "a.b.kw", "alfa.kw",
                             "gamma.Kw", "link.kw", "ro.kw"}));
    // Only the last extension is removed, so the inner dot stays in the name.
    QCOMPARE(FileNames::categoryName("a.b.kw"), QStringLiteral("a.b"));
    QCOMPARE(FileNames::categoryName(".kw"), QString());
}

void TestCategoryPaths::showsNamesThatAreNotUtf8AsWindows1250()
{
    TempStartDir dir;
    touch(dir.nativePath() + "/Kat/" + Cp1250Name);
    // The listing returns the name byte for byte, since a converted name would no longer lead to
    // the file.
    QCOMPARE(sortedFiles(dir.nativePath()), QByteArrayList{Cp1250Name});
    // The first byte, A3, cannot begin a UTF-8 character, so the name is read as Windows-1250. The
    // same name in proper UTF-8, checked next, gives the same text.
    QCOMPARE(FileNames::categoryName(Cp1250Name), QStringLiteral("Łódź"));
    QCOMPARE(FileNames::categoryName(QStringLiteral("Łódź.kw").toUtf8()), QStringLiteral("Łódź"));
}

void TestCategoryPaths::missingDirectoryListsNothing()
{
    QTemporaryDir tmp;
    const QByteArray start = QFile::encodeName(tmp.path());
    QVERIFY(listCategoryFiles(start).empty());
    // A plain file now holds the directory's name, and that too must give an empty list and not an
    // error.
    QFile f(tmp.path() + QStringLiteral("/Kat"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVERIFY(listCategoryFiles(start).empty());
}

KWIB_TEST_GUILESS_MAIN(TestCategoryPaths)
#include "test_category_paths.moc"
