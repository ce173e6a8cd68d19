/*
 * Checks adding, renaming and deleting a category against a real directory. A typical test writes
 * files, puts the window into an opened state with show(), snapshots it with windowOf() and the
 * disk with fileTree(), runs one command and compares both again. So a refusal has to leave window
 * and disk as they were, and a success may change only what the test names. Messages are kept in
 * the ports' shown list, and answers to confirmations are queued in the ports' answers before the
 * command runs.
 */
#include "categories/CategoryCommands.h"
#include "core/ReloadCategoryList.h"
#include "disk/SystemError.h"
#include "TestMain.h"

#include "CategoryFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <sys/stat.h>

namespace
{

const QString Taken = QStringLiteral("Kategoria \"%1\" już istnieje !");
const QString EmptyName = QStringLiteral("Musisz wpisać nazwę kategorii !");
const QString EmptyWindowCount = QStringLiteral("count=Liczba pozycji na liście: 0");

} // namespace

class TestCategoryCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void addCreatesAnEmptyCategoryAndEmptiesTheWindow();
    void addKeepsTheNameAsTyped_data();
    void addKeepsTheNameAsTyped();
    void addCreatesAMissingDirectory();
    void addWithoutANameStaysOpen();
    void addRefusesATakenNameInAnyCase_data();
    void addRefusesATakenNameInAnyCase();
    void refusedNamesTouchNothing_data();
    void refusedNamesTouchNothing();

    void renameNeedsACurrentCategory();
    void renameChangesOnlyTheFileName();
    void renameRefusesATakenName_data();
    void renameRefusesATakenName();
    void renameWithoutANameCloses();
    void renameRefusedByTheFileSystem_data();
    void renameRefusedByTheFileSystem();

    void deleteNeedsACurrentCategory();
    void deleteAnsweredWithAbortChangesNothing();
    void deleteEmptiesTheWindow_data();
    void deleteEmptiesTheWindow();
    void deleteRefusedLeavesTheWindow();
    void deleteWithoutATrashAsksFirst_data();
    void deleteWithoutATrashAsksFirst();
};

void TestCategoryCommands::addCreatesAnEmptyCategoryAndEmptiesTheWindow()
{
    CategoryFixture f;
    f.dir.writeCategory("Beta", kwBytes("Mapa|-1\n"));
    f.show("Beta");

    QCOMPARE(addCategory(f.session, f.presenter, f.ports, "alfa"), DialogOutcome::Close);

    // The directory lists capitals first, while the category list below sorts without regard to
    // case, hence the two different orders.
    QCOMPARE(f.dir.katEntries(), QStringList({"Beta.kw", "alfa.kw"}));
    QCOMPARE(f.dir.readCategory("alfa"), QByteArray());
    QCOMPARE(f.dir.readCategory("Beta"), kwBytes("Mapa|-1\n"));
    // The new category does not become the current one: the window ends with no category, item or
    // label, and the gauge at 1 of 1.
    QCOMPARE(windowOf(f.session, f.presenter),
             QStringList({"category=", "item=", "items=", "labels=,,,", EmptyWindowCount, "gauge=1/1",
                          "listed=alfa,Beta"}));
    QVERIFY(f.ports.shown.isEmpty());
}

void TestCategoryCommands::addKeepsTheNameAsTyped_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("25 characters") << "abcdefghijklmnopqrstuvwxy";
    // Blanks count as a name, unlike the empty string in addWithoutANameStaysOpen.
    QTest::newRow("blanks only") << "   ";
    QTest::newRow("spaces around") << "  Zakupy ";
    QTest::newRow("Polish letters") << "Żółw i Łoś";
    // Only the final .kw is cut off for the list: a.b.kw shows as a.b.
    QTest::newRow("dots inside") << "a.b";
}

void TestCategoryCommands::addKeepsTheNameAsTyped()
{
    QFETCH(QString, name);
    CategoryFixture f;
    QCOMPARE(addCategory(f.session, f.presenter, f.ports, name), DialogOutcome::Close);
    QCOMPARE(f.dir.katEntries(), QStringList{name + ".kw"});
    QCOMPARE(listedCategories(f.session), QStringList{name});
    QVERIFY(f.ports.shown.isEmpty());
}

void TestCategoryCommands::addCreatesAMissingDirectory()
{
    CategoryFixture f;
    // The directory has to be made again by the command; its name is expected in small letters,
    // kat.
    QVERIFY(QDir(f.dir.katPath()).removeRecursively());
    QCOMPARE(addCategory(f.session, f.presenter, f.ports, "Nowa"), DialogOutcome::Close);
    QCOMPARE(fileTree(f.dir.path()), QStringList({"kat/", "kat/Nowa.kw 0"}));
    QCOMPARE(listedCategories(f.session), QStringList{"Nowa"});
}

void TestCategoryCommands::addWithoutANameStaysOpen()
{
    CategoryFixture f;
    // With the directory gone, the empty tree below proves that the name is checked before
    // anything is created on disk.
    QVERIFY(QDir(f.dir.katPath()).removeRecursively());
    f.show("Beta");
    const QStringList window = windowOf(f.session, f.presenter);

    QCOMPARE(addCategory(f.session, f.presenter, f.ports, ""), DialogOutcome::StayOpen);

    QCOMPARE(f.ports.texts(FakePorts::Kind::Information), QStringList{EmptyName});
    QCOMPARE(fileTree(f.dir.path()), QStringList());
    QCOMPARE(windowOf(f.session, f.presenter), window);
}

void TestCategoryCommands::addRefusesATakenNameInAnyCase_data()
{
    QTest::addColumn<QString>("existingFile");
    QTest::addColumn<QString>("typed");
    QTest::newRow("same spelling") << "Beta.kw"
                                   << "Beta";
    QTest::newRow("lower case") << "Beta.kw"
                                << "beta";
    QTest::newRow("upper case") << "Beta.kw"
                                << "BETA";
    QTest::newRow("extension in capitals") << "beta.KW"
                                           << "Beta";
    // Comparing must fold letters beyond ASCII, such as ż with Ż and ł with Ł.
    QTest::newRow("Polish capitals") << "żółw.kw"
                                     << "ŻÓŁW";
}

void TestCategoryCommands::addRefusesATakenNameInAnyCase()
{
    QFETCH(QString, existingFile);
    QFETCH(QString, typed);
    CategoryFixture f;
    // writeFile() takes the full file name, which lets the row with beta.KW set its own extension.
    f.dir.writeFile("Kat/" + existingFile, kwBytes("Mapa|0\n"));
    f.show("Inna");
    const QStringList window = windowOf(f.session, f.presenter);
    const QStringList files = fileTree(f.dir.path());

    QCOMPARE(addCategory(f.session, f.presenter, f.ports, typed), DialogOutcome::StayOpen);

    QCOMPARE(f.ports.texts(), QStringList{Taken.arg(typed)});
    QCOMPARE(fileTree(f.dir.path()), files);
    QCOMPARE(f.dir.readFile("Kat/" + existingFile), kwBytes("Mapa|0\n"));
    QCOMPARE(windowOf(f.session, f.presenter), window);
}

void TestCategoryCommands::refusedNamesTouchNothing_data()
{
    QTest::addColumn<bool>("rename");
    QTest::addColumn<QString>("name");
    // Two commands times three names make six rows, with titles such as "add ../x".
    for (const bool rename : {false, true}) {
        for (const char *name : {"../x", "a/b", ".."})
            QTest::addRow("%s %s", rename ? "rename" : "add", name) << rename << QString(name);
    }
}

void TestCategoryCommands::refusedNamesTouchNothing()
{
    QFETCH(bool, rename);
    QFETCH(QString, name);
    CategoryFixture f;
    f.dir.writeCategory("Zakupy", kwBytes("Mapa|-1\n"));
    // Without the check, every one of these names could be written: "a/b" into this directory.
    QVERIFY(QDir(f.dir.katPath()).mkdir("a"));
    f.show("Zakupy");
    const QStringList window = windowOf(f.session, f.presenter);
    const QStringList files = fileTree(f.dir.path());

    // Both commands must answer alike: one error message, the dialog left open, and nothing
    // changed. Only addCategory() takes the presenter, because a successful add empties the item
    // list.
    const DialogOutcome outcome = rename ? renameCategory(f.session, f.ports, name)
                                         : addCategory(f.session, f.presenter, f.ports, name);

    QCOMPARE(outcome, DialogOutcome::StayOpen);
    const QStringList errors = f.ports.texts(FakePorts::Kind::Error);
    QCOMPARE(f.ports.shown.size(), 1);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().startsWith("Cannot create file "), qPrintable(errors.first()));
    QCOMPARE(fileTree(f.dir.path()), files);
    QCOMPARE(windowOf(f.session, f.presenter), window);
}

void TestCategoryCommands::renameNeedsACurrentCategory()
{
    CategoryFixture f;
    QVERIFY(!mayOpenRename(f.session, f.ports));
    QCOMPARE(f.ports.texts(FakePorts::Kind::Information), QStringList{"Musisz wybrać kategorię"});

    f.ports.shown.clear();
    // No Zakupy.kw exists on disk here: a category set in the session is enough to open the rename
    // dialog.
    f.session.setCategoryFile("Zakupy.kw");
    QVERIFY(mayOpenRename(f.session, f.ports));
    QVERIFY(f.ports.shown.isEmpty());
}

void TestCategoryCommands::renameChangesOnlyTheFileName()
{
    CategoryFixture f;
    // The bytes hold a cp1250 letter (0xB3, ł) and no final line end, so a rename that read and
    // rewrote the text instead of moving the file could be noticed.
    const QByteArray bytes = kwBytes("Mapa|-1\nalbum|strony 1-40\n |do uzupe\xB3nienia\nKot|0\n | \n | ");
    f.dir.writeCategory("Stara", bytes);
    f.dir.writeCategory("Inna", "");
    f.show("Stara");
    QStringList window = windowOf(f.session, f.presenter);

    QCOMPARE(renameCategory(f.session, f.ports, "Nowa"), DialogOutcome::Close);

    QCOMPARE(f.dir.katEntries(), QStringList({"Inna.kw", "Nowa.kw"}));
    QCOMPARE(f.dir.readCategory("Nowa"), bytes);
    // Expected is the old snapshot with two lines replaced; item, ticks, labels, count and gauge
    // must survive the rename.
    window.first() = "category=Nowa";
    window.last() = "listed=Inna,Nowa";
    QCOMPARE(windowOf(f.session, f.presenter), window);
    QVERIFY(f.ports.shown.isEmpty());
}

void TestCategoryCommands::renameRefusesATakenName_data()
{
    QTest::addColumn<QString>("typed");
    // A category's own name counts as taken too, also when only the case differs.
    QTest::newRow("unchanged") << "Stara";
    QTest::newRow("only the letter case changed") << "STARA";
    QTest::newRow("another category") << "inna";
    // Not categories, yet renaming onto them would move the file into a directory, or out of Kat/
    // through the link.
    QTest::newRow("a directory") << "Katalog";
    QTest::newRow("a link that leads nowhere") << "Obca";
    QTest::newRow("a FIFO") << "Kolejka";
}

void TestCategoryCommands::renameRefusesATakenName()
{
    QFETCH(QString, typed);
    CategoryFixture f;
    // The link below points to a missing file in this directory. A rename that followed the link
    // would create it there, which the isEmpty() check at the end would reveal.
    QTemporaryDir outside;
    f.dir.writeCategory("Stara", kwBytes("Mapa|0\n"));
    f.dir.writeCategory("Inna", kwBytes("Kot|-1\n"));
    // Writing a file inside Katalog.kw makes that name a directory.
    f.dir.writeFile("Kat/Katalog.kw/wewnatrz", "x");
    QVERIFY(QFile::link(outside.path() + "/obca.kw", f.dir.categoryFile("Obca")));
    QVERIFY(::mkfifo(QFile::encodeName(f.dir.categoryFile("Kolejka")), 0600) == 0);
    f.show("Stara");
    const QStringList window = windowOf(f.session, f.presenter);
    const QStringList files = fileTree(f.dir.path());

    // A taken name closes the rename dialog, while addCategory() keeps its dialog open for the
    // same message.
    QCOMPARE(renameCategory(f.session, f.ports, typed), DialogOutcome::Close);

    QCOMPARE(f.ports.texts(FakePorts::Kind::Information), QStringList{Taken.arg(typed)});
    QCOMPARE(fileTree(f.dir.path()), files);
    QCOMPARE(f.dir.readCategory("Inna"), kwBytes("Kot|-1\n"));
    QVERIFY(QDir(outside.path()).isEmpty());
    QCOMPARE(windowOf(f.session, f.presenter), window);
}

void TestCategoryCommands::renameWithoutANameCloses()
{
    CategoryFixture f;
    f.dir.writeCategory("Stara", "");
    f.show("Stara");
    const QStringList window = windowOf(f.session, f.presenter);

    // An empty name closes the dialog here too, after the same message that addCategory() shows
    // while staying open.
    QCOMPARE(renameCategory(f.session, f.ports, ""), DialogOutcome::Close);

    QCOMPARE(f.ports.texts(FakePorts::Kind::Information), QStringList{EmptyName});
    QCOMPARE(f.dir.katEntries(), QStringList{"Stara.kw"});
    QCOMPARE(windowOf(f.session, f.presenter), window);
}

void TestCategoryCommands::renameRefusedByTheFileSystem_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("the category's file is gone") << "gone";
}

void TestCategoryCommands::renameRefusedByTheFileSystem()
{
    QFETCH(QString, fault);
    CategoryFixture f;
    f.dir.writeCategory("Stara", kwBytes("Mapa|0\n"));
    f.show("Stara");
    // The file is removed after show(), so the session and the category list still name it when
    // the rename starts.
    if (fault == "gone")
        QVERIFY(QFile::remove(f.dir.categoryFile("Stara")));
    const QStringList window = windowOf(f.session, f.presenter);
    const QStringList files = fileTree(f.dir.path());

    // A failure of the file system leaves the dialog open, unlike a taken name, which closes it.
    QCOMPARE(renameCategory(f.session, f.ports, "Nowa"), DialogOutcome::StayOpen);

    QCOMPARE(f.ports.texts(FakePorts::Kind::Error).size(), 1);
    QCOMPARE(f.ports.shown.size(), 1);
    QCOMPARE(fileTree(f.dir.path()), files);
    QCOMPARE(windowOf(f.session, f.presenter), window);
}

void TestCategoryCommands::deleteNeedsACurrentCategory()
{
    CategoryFixture f;
    f.dir.writeCategory("Zakupy", "");
    deleteCategory(f.session, f.presenter, f.ports);
    QCOMPARE(f.ports.texts(FakePorts::Kind::Information), QStringList{"Wybierz kategorię do usunięcia !"});
    QCOMPARE(f.ports.shown.size(), 1);
    QCOMPARE(f.dir.katEntries(), QStringList{"Zakupy.kw"});
}

void TestCategoryCommands::deleteAnsweredWithAbortChangesNothing()
{
    CategoryFixture f;
    f.dir.writeCategory("Zakupy", kwBytes("Mapa|-1\n"));
    f.show("Zakupy");
    const QStringList window = windowOf(f.session, f.presenter);
    // One queued answer, false, stands for Abort at the confirmation.
    f.ports.answers = {false};

    deleteCategory(f.session, f.presenter, f.ports);

    QCOMPARE(f.ports.texts(FakePorts::Kind::Confirm),
             QStringList{"Potwierdź usunięcie kategorii \"Zakupy\""});
    QCOMPARE(f.ports.shown.size(), 1);
    QCOMPARE(f.dir.readCategory("Zakupy"), kwBytes("Mapa|-1\n"));
    QCOMPARE(windowOf(f.session, f.presenter), window);
}

void TestCategoryCommands::deleteEmptiesTheWindow_data()
{
    QTest::addColumn<bool>("fileGone");
    QTest::newRow("file present") << false;
    // A file that is already gone counts as deleted: no error is shown and the window is emptied
    // just the same.
    QTest::newRow("file already gone") << true;
}

void TestCategoryCommands::deleteEmptiesTheWindow()
{
    QFETCH(bool, fileGone);
    CategoryFixture f;
    f.dir.writeCategory("Zakupy", kwBytes("Mapa|-1\n"));
    f.dir.writeCategory("Inna", kwBytes("Kot|0\n"));
    f.show("Zakupy");
    if (fileGone)
        QVERIFY(QFile::remove(f.dir.categoryFile("Zakupy")));
    f.ports.answers = {true};

    deleteCategory(f.session, f.presenter, f.ports);

    QCOMPARE(f.ports.texts(), QStringList{"Potwierdź usunięcie kategorii \"Zakupy\""});
    QCOMPARE(f.dir.katEntries(), QStringList{"Inna.kw"});
    // The file can come back from the trash, whose info file says where it was.
    const QString trash = f.dir.dataHome() + "/Trash";
    // If the file was gone beforehand, nothing may appear in the trash.
    QCOMPARE(QDir(trash + "/files").entryList(QDir::Files),
             fileGone ? QStringList() : QStringList{"Zakupy.kw"});
    if (!fileGone) {
        QFile trashed(trash + "/files/Zakupy.kw");
        QVERIFY(trashed.open(QIODevice::ReadOnly));
        QCOMPARE(trashed.readAll(), kwBytes("Mapa|-1\n"));
        QFile info(trash + "/info/Zakupy.kw.trashinfo");
        QVERIFY(info.open(QIODevice::ReadOnly));
        // The Path value is percent-encoded with slashes kept, and compared with the canonical
        // path because the temporary directory may be reached through a symbolic link. The line
        // ends around it make sure the whole line matches.
        QVERIFY(info.readAll().contains(
            "\nPath=" + QFile::encodeName(QDir(f.dir.katPath()).canonicalPath()).toPercentEncoding("/") +
            "/Zakupy.kw\n"));
    }
    QCOMPARE(f.dir.readCategory("Inna"), kwBytes("Kot|0\n"));
    QCOMPARE(windowOf(f.session, f.presenter), QStringList({"category=", "item=", "items=", "labels=,,,",
                                                            EmptyWindowCount, "gauge=1/1", "listed=Inna"}));

    // The deleted category must no longer be current, so renaming and deleting are refused as at
    // the start, without a new confirmation.
    f.ports.shown.clear();
    QVERIFY(!mayOpenRename(f.session, f.ports));
    deleteCategory(f.session, f.presenter, f.ports);
    QCOMPARE(f.ports.texts(), QStringList({"Musisz wybrać kategorię", "Wybierz kategorię do usunięcia !"}));
}

void TestCategoryCommands::deleteRefusedLeavesTheWindow()
{
    CategoryFixture f;
    // A directory where the file should be: unlink refuses it, for root too.
    f.dir.writeFile("Kat/Zakupy.kw/wewnatrz", "x");
    f.show("Zakupy");
    const QStringList window = windowOf(f.session, f.presenter);
    const QStringList files = fileTree(f.dir.path());
    f.ports.answers = {true};

    deleteCategory(f.session, f.presenter, f.ports);

    // The first message is the confirmation, the second the error; the refused unlink does not
    // lead to a further question.
    QCOMPARE(f.ports.shown.size(), 2);
    QCOMPARE(f.ports.shown.last().kind, FakePorts::Kind::Error);
    // The system's own reason may follow the path, so only the start is compared.
    QVERIFY2(f.ports.shown.last().text.startsWith("Cannot delete file " + f.dir.categoryFile("Zakupy")),
             qPrintable(f.ports.shown.last().text));
    QCOMPARE(fileTree(f.dir.path()), files);
    QCOMPARE(windowOf(f.session, f.presenter), window);
}

void TestCategoryCommands::deleteWithoutATrashAsksFirst_data()
{
    QTest::addColumn<bool>("forGood");
    QTest::newRow("OK deletes for good") << true;
    QTest::newRow("Abort keeps everything") << false;
}

// Where no trash can take the file, nothing is deleted before the person says so.
void TestCategoryCommands::deleteWithoutATrashAsksFirst()
{
    QFETCH(bool, forGood);
    CategoryFixture f;
    f.dir.writeCategory("Zakupy", kwBytes("Mapa|-1\n"));
    f.dir.writeCategory("Inna", kwBytes("Kot|0\n"));
    f.show("Zakupy");
    // A file where the home trash's directory is due stops root too.
    const QString blocked = f.dir.dataHome() + "/blocked";
    // The temporary QFile creates the empty file and closes it at the end of the statement.
    QVERIFY(QFile(blocked).open(QIODevice::WriteOnly));
    // Pointing the data home below a regular file makes creating the trash fail with ENOTDIR, the
    // reason expected in the second question. It is set after the fixture, whose dataHome() still
    // names the usable directory.
    qputenv("XDG_DATA_HOME", QFile::encodeName(blocked) + "/share");
    const QStringList window = windowOf(f.session, f.presenter);
    const QStringList files = fileTree(f.dir.path());
    // The first answer agrees to the deletion, the second decides whether to delete for good once
    // the trash has failed.
    f.ports.answers = {true, forGood};

    deleteCategory(f.session, f.presenter, f.ports);

    QCOMPARE(f.ports.texts(FakePorts::Kind::Confirm),
             QStringList({"Potwierdź usunięcie kategorii \"Zakupy\"",
                          "Nie można przenieść kategorii \"Zakupy\" do kosza: " + systemErrorText(ENOTDIR) +
                              ". Usunąć ją na zawsze ?"}));
    QCOMPARE(f.ports.shown.size(), 2);
    // Only the blocking file may be there: a failed attempt must leave no trash directories
    // behind.
    QCOMPARE(QDir(f.dir.dataHome()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"blocked"});
    if (forGood) {
        QCOMPARE(f.dir.katEntries(), QStringList{"Inna.kw"});
        QCOMPARE(windowOf(f.session, f.presenter),
                 QStringList({"category=", "item=", "items=", "labels=,,,", EmptyWindowCount, "gauge=1/1",
                              "listed=Inna"}));
    } else {
        // After Abort the earlier yes has no effect: the file, its bytes and the window stay as
        // before.
        QCOMPARE(fileTree(f.dir.path()), files);
        QCOMPARE(f.dir.readCategory("Zakupy"), kwBytes("Mapa|-1\n"));
        QCOMPARE(windowOf(f.session, f.presenter), window);
    }
}

KWIB_TEST_GUILESS_MAIN(TestCategoryCommands)
#include "test_category_commands.moc"
