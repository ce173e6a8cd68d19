// Category folders that came from other machines, archives and shared disks: names that differ only
// in letter case, names that are not UTF-8 or use up the whole length a name may have, files too big
// for the memory left, and files that belong to someone else.
#include "FilmsCategory.h"
#include "CategoryWindow.h"
#include "ChildProcess.h"
#include "PersonCommands.h"
#include "TempStartDir.h"
#include "TestMain.h"

#include "core/ReloadCategoryList.h"

#include <fcntl.h>
#include <QFile>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// The record that "add item" appends in these tests. They expect the old bytes followed by exactly
// these, so an add that rewrote or reordered earlier records fails the comparison.
const QByteArray Added = kwBytes("Nowy|-1\nopis|opis\nopis|opis\n");

// Takes the path as raw bytes and hands it straight to open(2), so that a name that is not UTF-8
// reaches the disk unchanged, with no QString conversion in between. A failed check returns from
// this helper alone; the failure is recorded, but the calling test goes on.
void writeBytes(const QByteArray &path, const QByteArray &bytes)
{
    const int fd = ::open(path.constData(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
    // A short write fails the check just as -1 does, since the count must equal the whole size.
    QVERIFY2(fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size(),
             path.constData());
    ::close(fd);
}

// Gives back "<missing>" when the file cannot be opened, so that a comparison can tell a lost file
// from an empty one.
QByteArray readBytes(const QByteArray &path)
{
    // AutoCloseHandle passes the descriptor to the QFile, which closes it when it goes out of
    // scope, so no close is needed here.
    QFile file;
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return QByteArrayLiteral("<missing>");
    return file.readAll();
}

// Reads the folder again before listing, so the result shows what is on the disk now and not what
// the session remembered. Latin-1 turns each byte into one character, which keeps names that are
// not UTF-8 distinct and comparable.
QStringList listedFiles(Session &session)
{
    reloadCategoryList(session);
    QStringList files;
    for (qsizetype row = 0; row < session.categoryList().count(); ++row)
        files.append(QString::fromLatin1(session.categoryList().text(row)));
    return files;
}

} // namespace

// Each test builds its own directory, so none depends on what another left behind. Qt Test runs a
// slot that has a "_data" partner once for each row the partner adds.
class TestForeignFolders : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void caseTwinsAreEachTheirOwnCategory();
    void vanishedFileNeverFallsThroughToItsCaseTwin_data();
    void vanishedFileNeverFallsThroughToItsCaseTwin();
    void namesThatAreNotUtf8WorkThroughEveryCommand();
    void namesAsLongAsANameMayBeCanBeEdited_data();
    void namesAsLongAsANameMayBeCanBeEdited();
    void aFileLargerThanTheMemoryLeftIsReported();
    void savesKeepOwnerGroupAndMode();
    void savesThroughALinkReachTheFileItLeadsTo();
    void savesByAGroupMemberKeepTheGroup();
};

// Needs a file system that tells letter case apart; elsewhere the second file would land on the
// first. The two contents differ, so opening the wrong twin shows up in the item list.
void TestForeignFolders::caseTwinsAreEachTheirOwnCategory()
{
    TempStartDir dir;
    const QByteArray upper = kwBytes("Duzy|0\n | \n | \n");
    const QByteArray lower = kwBytes("maly|-1\n | \n | \n");
    dir.writeFile("Kat/Gamma.KW", upper);
    dir.writeFile("Kat/gamma.Kw", lower);
    CategoryWindow window(dir.nativePath());

    QStringList files = listedFiles(window.session);
    // The order of the list is not part of what is tested. Sorting puts "Gamma.KW" first because
    // capital letters have lower codes than small ones.
    files.sort();
    QCOMPARE(files, QStringList({"Gamma.KW", "gamma.Kw"}));
    // Either twin may be in either row, so the file the session reports decides what is expected.
    // An item stored with 0 is listed bare, "Duzy"; one stored with -1 gets a plus, "maly+".
    for (qsizetype row = 0; row < 2; ++row) {
        window.openListed(row);
        const bool isUpper = window.session.categoryFile() == "Gamma.KW";
        QCOMPARE(window.items(), QStringList{isUpper ? "Duzy" : "maly+"});
        // The extension is cut off whatever its letter case, while the case of the name itself is
        // kept.
        QCOMPARE(window.session.currentCategory(), isUpper ? "Gamma" : "gamma");
    }

    // Opens the upper-case twin in whichever row it is. The delete must then take that file alone
    // and leave the other one's bytes as they were.
    window.openListed(window.session.categoryList().text(0) == "Gamma.KW" ? 0 : 1);
    PersonCommands::give("delete category", window);
    QCOMPARE(dir.katEntries(), QStringList{"gamma.Kw"});
    QCOMPARE(dir.readFile("Kat/gamma.Kw"), lower);
}

// Expected messages hold the placeholder <Kat>, since the temporary directory is not known until
// the test runs.
void TestForeignFolders::vanishedFileNeverFallsThroughToItsCaseTwin_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("shown");
    const QString cannotOpen = QStringLiteral("Error: Cannot open file <Kat>/Filmy.kw.");
    QTest::newRow("add item") << "add item" << QStringList{cannotOpen};
    QTest::newRow("change item") << "change item" << QStringList{cannotOpen};
    // The question comes before the file is touched, so the person confirms first and sees the
    // error second.
    QTest::newRow("delete item") << "delete item"
                                 << QStringList{"Confirm: Potwierdź usunięcie pozycji \"Alfa\"", cannotOpen};
    // This row and the next two are commands that read the file; with the file gone they end
    // without a message.
    QTest::newRow("item details") << "item details" << QStringList();
    QTest::newRow("search") << "search ignoring case" << QStringList();
    QTest::newRow("formatted export") << "formatted export" << QStringList();
    QTest::newRow("rename category")
        << "rename category"
        << QStringList{
               "Error: Cannot rename file <Kat>/Filmy.kw to <Kat>/Nowa.kw: No such file or directory."};
    // A file already gone counts as deleted.
    QTest::newRow("delete category") << "delete category"
                                     << QStringList{"Confirm: Potwierdź usunięcie kategorii \"Filmy\""};
}

// The twin also begins with an item called "Alfa". A command that fell through to it would
// therefore find the clicked item and work on the wrong file, which the comparison of the twin's
// bytes would catch.
void TestForeignFolders::vanishedFileNeverFallsThroughToItsCaseTwin()
{
    QFETCH(QString, command);
    QFETCH(QStringList, shown);
    TempStartDir dir;
    // A separate directory takes the moved file, so the final look at the start directory can
    // demand that nothing but Kat is there.
    QTemporaryDir elsewhere;
    const QByteArray twin = kwBytes("Alfa|0\ninny|opis\n | \n");
    dir.writeCategory("Filmy", Filmy);
    dir.writeCategory("FILMY", twin);
    CategoryWindow window(dir.nativePath());
    window.open("Filmy");
    window.click("Alfa");
    // Another program moves the file away.
    QVERIFY(QFile::rename(dir.categoryFile("Filmy"), elsewhere.path() + "/Filmy.kw"));
    // Drops whatever opening and clicking reported, leaving the messages of the command alone to
    // compare.
    window.ports.shown.clear();

    PersonCommands::give(command, window);

    QCOMPARE(window.shown(), shown.replaceInStrings("<Kat>", dir.katPath()));
    QCOMPARE(dir.katEntries(), QStringList{"FILMY.kw"});
    QCOMPARE(dir.readCategory("FILMY"), twin);
    // Hidden and system entries are listed too, so a leftover temporary file, an export or a
    // dangling link would also fail the test.
    QCOMPARE(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList{"Kat"});
}

void TestForeignFolders::namesThatAreNotUtf8WorkThroughEveryCommand()
{
    QTemporaryDir tmp;
    // "Zbiór" and "Łódź" as unzipping an old archive of Windows files leaves them.
    const QByteArray start = QFile::encodeName(tmp.path()) + "/Zbi\xF3r";
    // The literal is split because a hex escape swallows every hex digit after it: "\xF3" followed
    // directly by "d" would be read as one escape, F3D.
    const QByteArray category = "\xA3\xF3"
                                "d\x9F.kw";
    QVERIFY(::mkdir(start.constData(), 0755) == 0);
    QVERIFY(::mkdir((start + "/Kat").constData(), 0755) == 0);
    writeBytes(start + "/Kat/" + category, Filmy);
    CategoryWindow window(start);

    QCOMPARE(listedFiles(window.session), QStringList{QString::fromLatin1(category)});
    // The list keeps the file's raw bytes for opening it and decodes them just for display: A3 F3
    // 64 9F is shown as "Łódź".
    QCOMPARE(window.session.categoryList().displayText(0), QStringLiteral("Łódź"));
    window.openListed(0);
    QCOMPARE(window.items(), FilmyListed);
    window.click("Alfa");
    QCOMPARE(window.presenter.label(0), QByteArray("rok"));
    PersonCommands::give("add item", window);
    QCOMPARE(readBytes(start + "/Kat/" + category), Filmy + Added);

    // The rename leads from a name that is not UTF-8 to a plain one and must carry along the item
    // added just before.
    PersonCommands::give("rename category", window);
    QCOMPARE(window.session.currentCategory(), QStringLiteral("Nowa"));
    QCOMPARE(listedFiles(window.session), QStringList{"Nowa.kw"});
    QCOMPARE(readBytes(start + "/Kat/Nowa.kw"), Filmy + Added);

    PersonCommands::give("delete category", window);
    QVERIFY(listedFiles(window.session).isEmpty());
    // Messages were not cleared at any point, so this single question also proves that the open,
    // add and rename before it reported nothing.
    QCOMPARE(window.shown(), QStringList{"Confirm: Potwierdź usunięcie kategorii \"Nowa\""});
}

void TestForeignFolders::namesAsLongAsANameMayBeCanBeEdited_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("250 bytes") << 250;
    QTest::newRow("255 bytes, the most a name may have") << 255;
}

void TestForeignFolders::namesAsLongAsANameMayBeCanBeEdited()
{
    QFETCH(int, length);
    TempStartDir dir;
    // The length counts the three bytes of ".kw": 255 gives 252 letters. A save that built its
    // temporary name by lengthening this one would pass the limit of 255 and fail.
    const QString name = QString(length - 3, u'x');
    dir.writeCategory(name, Filmy);
    CategoryWindow window(dir.nativePath());
    window.openListed(0);
    window.click("Alfa");

    PersonCommands::give("delete item", window);
    PersonCommands::give("add item", window);

    QCOMPARE(window.shown(), QStringList{"Confirm: Potwierdź usunięcie pozycji \"Alfa\""});
    QCOMPARE(dir.readCategory(name), kwBytes("Beta|0\n | \n | \n") + Added);
    // Neither save may leave a temporary file next to the category.
    QCOMPARE(dir.katEntries(), QStringList{name + ".kw"});
}

// The program goes on after the error and the next category opens.
void TestForeignFolders::aFileLargerThanTheMemoryLeftIsReported()
{
    if (!AddressSpaceCanBeLimited)
        QSKIP("the address sanitizer reserves more address space than any limit leaves");
    constexpr qint64 Headroom = 256 * 1024 * 1024;
    TempStartDir dir;
    dir.writeCategory("Filmy", Filmy);
    // One line of zeros, four times the memory left, taking no room on the disk.
    QFile huge(dir.categoryFile("Duzy"));
    // Resizing makes a file of 4 * 256 MiB = 1 GiB, which cannot fit in the headroom the child is
    // given.
    QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(4 * Headroom));
    huge.close();

    // The limit is set in a child process because it would otherwise stay in force for the tests
    // that follow. The child only gathers values; the parent compares them.
    const ChildReport report = runInChild(ChildUser::Same, [&] {
        limitAddressSpace(Headroom);
        CategoryWindow window(dir.nativePath());
        window.open("Duzy");
        // The add fails for want of memory as the open did, hence the same message twice in the
        // expected list.
        PersonCommands::give("add item", window);
        window.open("Filmy");
        return QVariantMap{{"shown", window.shown()}, {"items", window.items()}};
    });

    QVERIFY2(report.failure.isEmpty(), qPrintable(report.failure));
    QCOMPARE(report.values["shown"].toStringList(),
             QStringList({"Error: Cannot allocate memory.", "Error: Cannot allocate memory."}));
    QCOMPARE(report.values["items"].toStringList(), FilmyListed);
    QCOMPARE(QFileInfo(dir.categoryFile("Duzy")).size(), 4 * Headroom);
    QCOMPARE(dir.katEntries(), QStringList({"Duzy.kw", "Filmy.kw"}));
}

void TestForeignFolders::savesKeepOwnerGroupAndMode()
{
    if (::geteuid() != 0)
        QSKIP("only root can give a file to another user to set this up");
    TempStartDir dir;
    dir.writeCategory("Filmy", Filmy);
    const QByteArray path = QFile::encodeName(dir.categoryFile("Filmy"));
    // Group-shared, set-group-id and sticky, owned by someone else.
    QVERIFY(::chown(path.constData(), 1234, 1234) == 0);
    // The mode is set after the owner because chown may clear the set-group-id bit. 03664 is
    // set-group-id (02000) and sticky (01000) on top of 0664.
    QVERIFY(::chmod(path.constData(), 03664) == 0);
    CategoryWindow window(dir.nativePath());
    window.open("Filmy");

    PersonCommands::give("add item", window);

    QVERIFY(window.shown().isEmpty());
    QCOMPARE(dir.readCategory("Filmy"), Filmy + Added);
    struct stat st = {};
    QVERIFY(::stat(path.constData(), &st) == 0);
    QCOMPARE(st.st_uid, uid_t(1234));
    QCOMPARE(st.st_gid, gid_t(1234));
    // The mask drops the file type but keeps the special bits; 0777 would let the loss of
    // set-group-id or sticky pass unseen.
    QCOMPARE(st.st_mode & 07777, mode_t(03664));
}

// A collection kept elsewhere and linked in: the link stays, the file it leads to takes the change.
void TestForeignFolders::savesThroughALinkReachTheFileItLeadsTo()
{
    TempStartDir dir;
    dir.writeFile("zbiory/filmy.kw", Filmy);
    // A relative target is resolved from the directory holding the link, so "../zbiory" leads from
    // Kat to its sibling.
    QVERIFY(QFile::link("../zbiory/filmy.kw", dir.categoryFile("Filmy")));
    CategoryWindow window(dir.nativePath());
    window.open("Filmy");
    window.click("Alfa");

    PersonCommands::give("delete item", window);
    PersonCommands::give("add item", window);

    QCOMPARE(window.shown(), QStringList{"Confirm: Potwierdź usunięcie pozycji \"Alfa\""});
    // Had a save put a plain file in place of the link, there would be no link target to report.
    QCOMPARE(QFileInfo(dir.categoryFile("Filmy")).symLinkTarget(), dir.path() + "/zbiory/filmy.kw");
    QCOMPARE(dir.readFile("zbiory/filmy.kw"), kwBytes("Beta|0\n | \n | \n") + Added);
    QCOMPARE(QDir(dir.path() + "/zbiory").entryList(QDir::Files | QDir::Hidden), QStringList{"filmy.kw"});
}

// A file another member of the group owns: the saver becomes its owner, as only root can give a
// file away, but the group and its write access stay.
void TestForeignFolders::savesByAGroupMemberKeepTheGroup()
{
    if (::geteuid() != 0)
        QSKIP("needs root to set up a file of another user in the tester's group");
    constexpr gid_t NobodysGroup = 65534;
    TempStartDir dir;
    dir.writeCategory("Filmy", Filmy);
    handOverToChild(dir.path());
    const QByteArray path = QFile::encodeName(dir.categoryFile("Filmy"));
    // Follows handOverToChild so that this owner and group are the last ones set. The child is not
    // user 1234, so its right to write comes from the group bits of 0664.
    QVERIFY(::chown(path.constData(), 1234, NobodysGroup) == 0);
    QVERIFY(::chmod(path.constData(), 0664) == 0);

    const ChildReport report = runInChild(ChildUser::Unprivileged, [&] {
        CategoryWindow window(dir.nativePath());
        window.open("Filmy");
        PersonCommands::give("add item", window);
        return QVariantMap{{"shown", window.shown()}};
    });

    QVERIFY2(report.failure.isEmpty(), qPrintable(report.failure));
    QCOMPARE(report.values["shown"].toStringList(), QStringList());
    QCOMPARE(dir.readCategory("Filmy"), Filmy + Added);
    struct stat st = {};
    QVERIFY(::stat(path.constData(), &st) == 0);
    // The owner is left out of the comparison because it is expected to change.
    QCOMPARE(st.st_gid, NobodysGroup);
    QCOMPARE(st.st_mode & 07777, mode_t(0664));
}

KWIB_TEST_GUILESS_MAIN(TestForeignFolders)
#include "test_foreign_folders.moc"
