/*
 * Gives a window's commands to category files and directories that are read-only, unreadable, gone
 * or of the wrong kind, and checks the messages, the item list and the bytes left on disk. Each
 * "_data" slot pairs commands with expected messages, in which <Kat> stands for a directory known
 * only at run time. Most tests fill a Collection, set up the obstacle and run clickThenGive in a
 * child process, whose returned values the parent compares. Where a test hands the directory to
 * the child, it does so before it takes permissions away. The child's failure text is checked
 * before its values, which mean nothing if it did not finish.
 */
#include "FilmsCategory.h"
#include "CategoryWindow.h"
#include "ChildProcess.h"
#include "PersonCommands.h"
#include "TempStartDir.h"
#include "TestMain.h"

#include "core/ReloadCategoryList.h"

#include <QFile>
#include <QScopeGuard>
#include <QTest>

#include <cerrno>

namespace
{

// A category no command is aimed at; it has to come through unchanged.
const QByteArray Muzyka = kwBytes("Gamma|0\n | \n | \n");

// A start directory holding two categories and a file to import.
struct Collection {
    TempStartDir dir;

    Collection()
    {
        dir.writeCategory(QStringLiteral("Filmy"), Filmy);
        dir.writeCategory(QStringLiteral("Muzyka"), Muzyka);
        dir.writeFile(PersonCommands::importSource, kwBytes("Delta|0\n | \n | \n"));
    }

    // Works on its own copy of the texts, so the fetched row or the shared constants stay as they
    // were.
    QStringList expand(QStringList texts) const
    {
        texts.replaceInStrings(QStringLiteral("<Kat>"), dir.katPath());
        return texts;
    }

    // Gives the command as an ordinary user and checks that it was refused with exactly these
    // messages and left the window and every file as they were.
    void refusedToAnOrdinaryUser(const QString &command, const QStringList &shown) const;
};

// What happens to the open category's file between the click and the command: Vanish removes it,
// while TurnUnreadable leaves it in place without the right to read it.
enum class AfterTheClick { Nothing, Vanish, TurnUnreadable };

// Opens Filmy, clicks Alfa, does what is asked to the file, then gives the command.
QVariantMap clickThenGive(const QString &startDir, const QString &command, AfterTheClick after)
{
    // Runs inside the child process, so the window and its session are built there from the path
    // and share nothing with the parent's checks.
    CategoryWindow window(QFile::encodeName(startDir));
    window.open(QStringLiteral("Filmy"));
    window.click("Alfa");
    const QString path = window.session.categoryPath();
    // A setup that failed ends the process at once. Otherwise the command would meet an intact
    // file and the result would say nothing about the case under test.
    if (after == AfterTheClick::Vanish && !QFile::remove(path))
        qFatal("the category file did not vanish");
    // Write permission alone is left to the owner, so reading is refused although the file exists.
    // Root would read it all the same, so this needs an ordinary user.
    if (after == AfterTheClick::TurnUnreadable && !QFile::setPermissions(path, QFile::WriteOwner))
        qFatal("the category file stayed readable");
    // Messages from opening and clicking are dropped, so each row lists just what its command
    // says.
    window.ports.shown.clear();
    PersonCommands::give(command, window);
    // The callers look these values up by the same keys, so a renamed key here must be renamed
    // there too.
    return {{"shown", window.shown()}, {"items", window.items()}};
}

// A failed check returns from this function, not from the test that called it. The callers
// therefore make it their last statement.
void Collection::refusedToAnOrdinaryUser(const QString &command, const QStringList &shown) const
{
    // Permission bits do not hold root back, so a refusal can be seen only as an unprivileged
    // user.
    const ChildReport report = runInChild(
        ChildUser::Unprivileged, [&] { return clickThenGive(dir.path(), command, AfterTheClick::Nothing); });

    QVERIFY2(report.failure.isEmpty(), qPrintable(report.failure));
    QCOMPARE(report.values["shown"].toStringList(), expand(shown));
    // The window must go on showing the items it had, since a refused change must not appear in
    // the list either.
    QCOMPARE(report.values["items"].toStringList(), FilmyListed);
    QCOMPARE(dir.readCategory("Filmy"), Filmy);
    QCOMPARE(dir.readCategory("Muzyka"), Muzyka);
    // The exact list of entries rules out a new category as well as a temporary file left by the
    // refused save.
    QCOMPARE(dir.katEntries(), QStringList({"Filmy.kw", "Muzyka.kw"}));
}

// A refused save speaks of creating the file, which tells it apart from the "Cannot open" of a
// file that could not be read.
const QString cannotCreateFilmy =
    QStringLiteral("Error: Cannot create file <Kat>/Filmy.kw: Permission denied.");
const QString cannotCreateNowa =
    QStringLiteral("Error: Cannot create file <Kat>/Nowa.kw: Permission denied.");
const QString confirmDelete = QStringLiteral("Confirm: Potwierdź usunięcie pozycji \"Alfa\"");

} // namespace

class TestHostileFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readOnlyCategoryFile_data();
    void readOnlyCategoryFile();
    void readOnlyCategoryDirectory_data();
    void readOnlyCategoryDirectory();
    void categoryFileVanishesAfterTheClick_data();
    void categoryFileVanishesAfterTheClick();
    void unreadableCategoryFile_data();
    void unreadableCategoryFile();
    void categoryDirectoryIsAFile_data();
    void categoryDirectoryIsAFile();
    void importsFromAReadOnlySource();
};

// These commands save into the open category's own file. Renaming or deleting it is governed by
// the directory's permissions, so a read-only file would not stop them.
void TestHostileFiles::readOnlyCategoryFile_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("add item") << "add item" << QStringList{cannotCreateFilmy};
    QTest::newRow("change item") << "change item" << QStringList{cannotCreateFilmy};
    QTest::newRow("delete item") << "delete item" << QStringList{confirmDelete, cannotCreateFilmy};
}

void TestHostileFiles::readOnlyCategoryFile()
{
    QFETCH(QString, command);
    QFETCH(QStringList, shown);
    Collection c;
    handOverToChild(c.dir.path());
    // The file loses its write bits while the mode of the directory is not changed. Renaming a new
    // file over an old one needs rights to the directory alone, so a save that never looked at the
    // file's own mode could replace it here.
    QVERIFY(QFile::setPermissions(c.dir.categoryFile("Filmy"),
                                  QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    c.refusedToAnOrdinaryUser(command, shown);
}

void TestHostileFiles::readOnlyCategoryDirectory_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("add item") << "add item" << QStringList{cannotCreateFilmy};
    QTest::newRow("change item") << "change item" << QStringList{cannotCreateFilmy};
    QTest::newRow("delete item") << "delete item" << QStringList{confirmDelete, cannotCreateFilmy};
    // Adding and importing aim at a new file, Nowa.kw, so their message names that one and not the
    // open category.
    QTest::newRow("add category") << "add category" << QStringList{cannotCreateNowa};
    QTest::newRow("import") << "import" << QStringList{cannotCreateNowa};
    QTest::newRow("rename category") << "rename category"
                                     << QStringList{
                                            "Error: Cannot rename file <Kat>/Filmy.kw to <Kat>/Nowa.kw: "
                                            "Permission denied."};
    // Three steps: the usual question, a second one offering to delete for good because the move
    // to the trash was refused, and the error when that is refused as well.
    QTest::newRow("delete category") << "delete category"
                                     << QStringList{
                                            "Confirm: Potwierdź usunięcie kategorii \"Filmy\"",
                                            "Confirm: Nie można przenieść kategorii \"Filmy\" do kosza: "
                                            "Permission denied. Usunąć ją na zawsze ?",
                                            "Error: Cannot delete file <Kat>/Filmy.kw: Permission denied."};
}

void TestHostileFiles::readOnlyCategoryDirectory()
{
    QFETCH(QString, command);
    QFETCH(QStringList, shown);
    // Declared before the guard below and so destroyed after it, by which time the directory is
    // writable again.
    Collection c;
    handOverToChild(c.dir.path());
    // Read and execute let the child list the directory and reach the files in it. Without write,
    // no entry can be created, renamed or removed.
    const QFile::Permissions readOnly =
        QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup;
    QVERIFY(QFile::setPermissions(c.dir.katPath(), readOnly));
    // An ordinary user could not clean the directory up otherwise.
    const auto writable =
        qScopeGuard([&] { QFile::setPermissions(c.dir.katPath(), readOnly | QFile::WriteOwner); });

    c.refusedToAnOrdinaryUser(command, shown);
}

void TestHostileFiles::categoryFileVanishesAfterTheClick_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("shown");
    // What the export file must hold afterwards; "<missing>" means that no such file was made.
    QTest::addColumn<QByteArray>("exported");
    const QString cannotOpen = QStringLiteral("Error: Cannot open file <Kat>/Filmy.kw.");
    QTest::newRow("add item") << "add item" << QStringList{cannotOpen} << QByteArray("<missing>");
    QTest::newRow("change item") << "change item" << QStringList{cannotOpen} << QByteArray("<missing>");
    QTest::newRow("delete item") << "delete item" << QStringList{confirmDelete, cannotOpen}
                                 << QByteArray("<missing>");
    // Searching and the formatted export stop without a word when the file is gone.
    QTest::newRow("search ignoring case")
        << "search ignoring case" << QStringList{} << QByteArray("<missing>");
    QTest::newRow("search matching case")
        << "search matching case" << QStringList{} << QByteArray("<missing>");
    QTest::newRow("formatted export") << "formatted export" << QStringList{} << QByteArray("<missing>");
    // The name export writes what the list shows, which the vanished file does not change.
    QTest::newRow("name export") << "name export" << QStringList{"SaveFile: plik tekstowy (*.txt)"}
                                 << QByteArray("Alfa\r\nBeta\r\n");
}

void TestHostileFiles::categoryFileVanishesAfterTheClick()
{
    QFETCH(QString, command);
    QFETCH(QStringList, shown);
    QFETCH(QByteArray, exported);
    Collection c;

    // No permissions are involved here, so the child can stay the same user.
    const ChildReport report = runInChild(
        ChildUser::Same, [&] { return clickThenGive(c.dir.path(), command, AfterTheClick::Vanish); });

    QVERIFY2(report.failure.isEmpty(), qPrintable(report.failure));
    QCOMPARE(report.values["shown"].toStringList(), c.expand(shown));
    // The list still shows both items, although the file they came from is gone.
    QCOMPARE(report.values["items"].toStringList(), FilmyListed);
    // Filmy.kw must not come back: a failed save that created it anew would leave a category
    // without its former records.
    QCOMPARE(c.dir.katEntries(), QStringList({"Muzyka.kw"}));
    QCOMPARE(c.dir.readCategory("Muzyka"), Muzyka);
    QCOMPARE(c.dir.readFile(PersonCommands::exportFile), exported);
}

void TestHostileFiles::unreadableCategoryFile_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("items");
    // Readers that take the file as they find it report the system's words; those that load it
    // into a line buffer first report that buffer's own.
    const QString cannotOpen = QStringLiteral("Error: Cannot open file <Kat>/Filmy.kw.");
    // The reason is taken from the system's own text for EACCES, so the expected message follows
    // whatever wording the system gives.
    const QString denied = QStringLiteral("Error: %1.").arg(qt_error_string(EACCES));
    // Opening and searching rebuild the item list, so a failed read leaves it empty; the details
    // and the formatted export leave it as it was.
    QTest::newRow("open category") << "open category" << QStringList{cannotOpen} << QStringList{};
    QTest::newRow("item details") << "item details" << QStringList{denied} << FilmyListed;
    QTest::newRow("search") << "search ignoring case" << QStringList{cannotOpen} << QStringList{};
    QTest::newRow("formatted export") << "formatted export" << QStringList{denied} << FilmyListed;
}

void TestHostileFiles::unreadableCategoryFile()
{
    QFETCH(QString, command);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, items);
    Collection c;
    // Only a file's owner or root may change its mode, so the child has to own the file before
    // clickThenGive can make it unreadable.
    handOverToChild(c.dir.path());

    const ChildReport report = runInChild(ChildUser::Unprivileged, [&] {
        return clickThenGive(c.dir.path(), command, AfterTheClick::TurnUnreadable);
    });

    QVERIFY2(report.failure.isEmpty(), qPrintable(report.failure));
    QCOMPARE(report.values["shown"].toStringList(), c.expand(shown));
    QCOMPARE(report.values["items"].toStringList(), items);
}

void TestHostileFiles::categoryDirectoryIsAFile_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("shown");
    // With a plain file where the directory should be, any path below it fails with "Not a
    // directory", whoever the user is.
    const QStringList cannotCreate{
        QStringLiteral("Error: Cannot create file <Kat>/Nowa.kw: Not a directory.")};
    QTest::newRow("add category") << "add category" << cannotCreate;
    QTest::newRow("import") << "import" << cannotCreate;
}

void TestHostileFiles::categoryDirectoryIsAFile()
{
    QFETCH(QString, command);
    QFETCH(QStringList, shown);
    TempStartDir dir;
    // The directory has to go before a file of the same name can take its place.
    QVERIFY(QDir(dir.katPath()).removeRecursively());
    // The content is a proper category, so if the file called Kat were ever taken for one, "Alfa"
    // would turn up in the item list.
    const QByteArray katBytes = kwBytes("Alfa|0\n | \n | \n");
    dir.writeFile(QStringLiteral("Kat"), katBytes);
    dir.writeFile(PersonCommands::importSource, kwBytes("Delta|0\n | \n | \n"));

    CategoryWindow window(dir.nativePath());
    reloadCategoryList(window.session);
    QCOMPARE(window.session.categoryList().count(), 0);
    // Opening a category that is not listed must do nothing. As messages are not cleared
    // afterwards, the comparison below also proves that the reload and this call were silent.
    window.open(QStringLiteral("Kat"));
    PersonCommands::give(command, window);

    QStringList expected = shown;
    expected.replaceInStrings(QStringLiteral("<Kat>"), dir.katPath());
    QCOMPARE(window.shown(), expected);
    QCOMPARE(window.items(), QStringList());
    QCOMPARE(window.session.categoryList().count(), 0);
    // The file standing in the directory's place must be neither replaced by a directory nor
    // written to.
    QCOMPARE(dir.readFile(QStringLiteral("Kat")), katBytes);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"Kat", PersonCommands::importSource}));
}

// An ordinary user imports a file they may only read, from a directory they may only read, and then
// edits the imported category: the copy is theirs to write.
void TestHostileFiles::importsFromAReadOnlySource()
{
    Collection c;
    const QString source = c.dir.path() + u'/' + PersonCommands::importSource;
    // Read before the permissions change, as the reference for both the source and the imported
    // copy.
    const QByteArray sourceBytes = c.dir.readFile(PersonCommands::importSource);
    handOverToChild(c.dir.path());
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    QVERIFY(QFile::setPermissions(source, readOnly));
    // The start directory becomes read and execute for everyone. Kat below it keeps its own mode,
    // so the import can still create a file there.
    QVERIFY(
        QFile::setPermissions(c.dir.path(), readOnly | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
    const auto writable = qScopeGuard(
        [&] { QFile::setPermissions(c.dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });

    const ChildReport report = runInChild(ChildUser::Unprivileged, [&] {
        CategoryWindow window(c.dir.nativePath());
        PersonCommands::give(QStringLiteral("import"), window);
        window.open(QStringLiteral("Nowa"));
        // The add succeeds only if the imported copy did not take over the source's missing write
        // permission.
        PersonCommands::give(QStringLiteral("add item"), window);
        return QVariantMap{{"shown", window.shown()}, {"items", window.items()}};
    });

    QVERIFY2(report.failure.isEmpty(), qPrintable(report.failure));
    QCOMPARE(report.values["shown"].toStringList(), QStringList{"Information: Importowanie zakończone !"});
    // "Delta" was stored with 0 and is listed bare, while the added item carries -1 and gets the
    // plus.
    QCOMPARE(report.values["items"].toStringList(), QStringList({"Delta", "Nowy+"}));
    QCOMPARE(c.dir.readCategory("Nowa"), sourceBytes + kwBytes("Nowy|-1\nopis|opis\nopis|opis\n"));
    QCOMPARE(c.dir.readFile(PersonCommands::importSource), sourceBytes);
    // The source must still have no write bit at all; an import that loosened its mode to do the
    // work would be caught here.
    QCOMPARE(QFile::permissions(source) & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());
    QCOMPARE(c.dir.katEntries(), QStringList({"Filmy.kw", "Muzyka.kw", "Nowa.kw"}));
}

KWIB_TEST_MAIN(TestHostileFiles)
#include "test_hostile_files.moc"
