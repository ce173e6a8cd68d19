/*
 * Checks how category names map to .kw files in the Kat directory below a start directory, using
 * real temporary directories. Directory and file lookups ignore case and return the spelling found
 * on disk, or a default one when nothing exists. Unacceptable names are refused with a KwibError,
 * and listing turns file names back into category names.
 */
#include "storage/CategoryListing.h"
#include "storage/CategoryPaths.h"
#include "storage/KwibError.h"

#include "TempStartDir.h"

#include <QDir>
#include <QFile>
#include <QtTest>

class TestCategoryPaths : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void findsTheDirectoryInAnyCase();
    void matchesCategoryFilesIgnoringCase();
    void createsTheDirectoryOnlyWhenMissing();
    void refusesNamesThatLeaveTheDirectory_data();
    void refusesNamesThatLeaveTheDirectory();
    void listsCategoryFiles();
    void missingDirectoryListsNothing();
};

void TestCategoryPaths::findsTheDirectoryInAnyCase()
{
    QTemporaryDir tmp;
    QCOMPARE(CategoryPaths::directory(tmp.path()), tmp.path() + QStringLiteral("/Kat"));
    QDir(tmp.path()).mkdir(QStringLiteral("KAT"));
    QCOMPARE(CategoryPaths::directory(tmp.path()), tmp.path() + QStringLiteral("/KAT"));
    // Both KAT and Kat now exist, which needs a file system that tells case apart; the exact
    // spelling wins.
    QDir(tmp.path()).mkdir(QStringLiteral("Kat"));
    QCOMPARE(CategoryPaths::directory(tmp.path()), tmp.path() + QStringLiteral("/Kat"));
}

void TestCategoryPaths::matchesCategoryFilesIgnoringCase()
{
    TempStartDir dir;
    dir.writeFile(QStringLiteral("Kat/Beta.KW"), "");
    QCOMPARE(CategoryPaths::categoryFile(dir.path(), QStringLiteral("beta")),
             dir.katPath() + QStringLiteral("/Beta.KW"));
    QVERIFY(CategoryPaths::categoryExists(dir.path(), QStringLiteral("BETA")));
    // Without a match the path is made from the given name and .kw; categoryExists, not this path,
    // tells whether there is a file.
    QCOMPARE(CategoryPaths::categoryFile(dir.path(), QStringLiteral("Nowa")),
             dir.katPath() + QStringLiteral("/Nowa.kw"));
    QVERIFY(!CategoryPaths::categoryExists(dir.path(), QStringLiteral("Nowa")));
    QDir(dir.katPath()).mkdir(QStringLiteral("sub.kw"));
    QVERIFY(!CategoryPaths::categoryExists(dir.path(), QStringLiteral("sub")));
}

void TestCategoryPaths::createsTheDirectoryOnlyWhenMissing()
{
    QTemporaryDir tmp;
    CategoryPaths::ensureDirectory(tmp.path());
    // The directory is created as kat, though directory() answers Kat while none exists; the
    // lookup in any case makes the two agree.
    QVERIFY(QFileInfo(tmp.path() + QStringLiteral("/kat")).isDir());
    QCOMPARE(CategoryPaths::directory(tmp.path()), tmp.path() + QStringLiteral("/kat"));
    // A second call finds kat and adds no Kat beside it.
    CategoryPaths::ensureDirectory(tmp.path());
    QCOMPARE(QDir(tmp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"kat"});
}

void TestCategoryPaths::refusesNamesThatLeaveTheDirectory_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("acceptable");
    QTest::newRow("plain") << QStringLiteral("Zakupy") << true;
    QTest::newRow("polish and spaces") << QStringLiteral("  Książki ") << true;
    QTest::newRow("dots inside") << QStringLiteral("a.b") << true;
    // The empty name is allowed: it belongs to the file .kw, which the listing test expects back
    // as an empty name.
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("parent") << QStringLiteral("..") << false;
    QTest::newRow("dot") << QStringLiteral(".") << false;
    QTest::newRow("up and out") << QStringLiteral("../x") << false;
    QTest::newRow("slash") << QStringLiteral("a/b") << false;
    QTest::newRow("backslash") << QStringLiteral("a\\b") << false;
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
    // checkName must agree with isAcceptableName: it throws KwibError for a refused name, and an
    // exception for an acceptable one would fail the test.
    if (acceptable) {
        CategoryPaths::checkName(dir.path(), name);
    } else {
        QVERIFY_THROWS_EXCEPTION(KwibError, CategoryPaths::checkName(dir.path(), name));
    }
}

void TestCategoryPaths::listsCategoryFiles()
{
    TempStartDir dir;
    // Only the last .kw is cut off, whatever its case: a.b.kw gives a.b and .kw gives an empty
    // name. Names starting with a dot are listed too, and notes.txt is left out.
    for (const char *name : {"Zakupy.kw", "alfa.kw", "Beta.KW", ".kw", "a.b.kw", "notes.txt", ".hidden.kw"})
        dir.writeFile(QStringLiteral("Kat/") + QString::fromUtf8(name), "");
    QDir(dir.katPath()).mkdir(QStringLiteral("y.kw"));
    dir.writeFile(QStringLiteral("Kat/ro.kw"), "");
    QFile::setPermissions(dir.katPath() + QStringLiteral("/ro.kw"), QFile::ReadOwner);
    QStringList names = listCategoryNames(dir.path());
    names.sort();
    QCOMPARE(names, QStringList({"", ".hidden", "Beta", "Zakupy", "a.b", "alfa", "ro"}));
}

void TestCategoryPaths::missingDirectoryListsNothing()
{
    QTemporaryDir tmp;
    QVERIFY(listCategoryNames(tmp.path()).isEmpty());
    // A plain file called Kat does not count as the directory, so the listing is empty here too.
    QFile f(tmp.path() + QStringLiteral("/Kat"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVERIFY(listCategoryNames(tmp.path()).isEmpty());
}

QTEST_GUILESS_MAIN(TestCategoryPaths)
#include "test_category_paths.moc"
