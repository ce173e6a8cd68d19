// A disk that fails to sync: a save whose data never reached the disk is reported as failed and
// leaves every file as it was; one that is in place but whose directory was not synced is shown as
// done, and then the failure is reported.
#include "FilmsCategory.h"
#include "ChildCommands.h"
#include "PersonCommands.h"
#include "TempStartDir.h"
#include "TestMain.h"

#include <QDir>
#include <QTest>

namespace
{

const QByteArray Source = kwBytes("Delta|0\n | \n | \n");
const QByteArray OldExport = "stara lista\r\n";

QProcessEnvironment failingSyncs(const QString &failing)
{
    QProcessEnvironment settings;
    settings.insert("LD_PRELOAD", KWIB_FAILING_SYNC);
    settings.insert("KWIB_FAILING_SYNC", failing);
    return settings;
}

void writeFixture(const TempStartDir &dir)
{
    dir.writeCategory("Filmy", Filmy);
    dir.writeFile(PersonCommands::importSource, Source);
    dir.writeFile(PersonCommands::exportFile, OldExport);
}

} // namespace

class TestFailedSync : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void unsyncedDataLeavesEveryFile_data();
    void unsyncedDataLeavesEveryFile();
    void unsyncedDirectoryShowsTheChangeDone_data();
    void unsyncedDirectoryShowsTheChangeDone();
    void unsyncedAddIsNeverDoneTwice();
};

void TestFailedSync::unsyncedDataLeavesEveryFile_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("shown");
    const QString filmy = QStringLiteral("Error: Cannot create file <Kat>/Filmy.kw: Input/output error.");
    const QString nowa = QStringLiteral("Error: Cannot create file <Kat>/Nowa.kw: Input/output error.");
    const QString list = QStringLiteral("Error: Cannot create file <start>/lista.txt: Input/output error.");
    QTest::newRow("add item") << "add item" << QStringList{filmy};
    QTest::newRow("change item") << "change item" << QStringList{filmy};
    QTest::newRow("delete item") << "delete item"
                                 << QStringList{"Confirm: Potwierdź usunięcie pozycji \"Alfa\"", filmy};
    QTest::newRow("add category") << "add category" << QStringList{nowa};
    QTest::newRow("import") << "import" << QStringList{nowa};
    QTest::newRow("name export") << "name export" << QStringList{"SaveFile: plik tekstowy (*.txt)", list};
    QTest::newRow("formatted export")
        << "formatted export" << QStringList{"SaveFile: Plik tekstowy (*.txt)", list};
}

void TestFailedSync::unsyncedDataLeavesEveryFile()
{
    QFETCH(QString, command);
    QFETCH(QStringList, shown);
    TempStartDir dir;
    writeFixture(dir);

    const GivenCommands given = giveInChild(KWIB_GIVE_COMMAND, dir, {command}, failingSyncs("data"));

    QVERIFY2(given.failure.isEmpty(), qPrintable(given.failure));
    shown.replaceInStrings("<Kat>", dir.katPath()).replaceInStrings("<start>", dir.path());
    QCOMPARE(given.shown, shown);
    QCOMPARE(dir.katEntries(), QStringList{"Filmy.kw"});
    QCOMPARE(dir.readCategory("Filmy"), Filmy);
    QCOMPARE(dir.readFile(PersonCommands::exportFile), OldExport);
    QCOMPARE(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList({"Kat", PersonCommands::exportFile, PersonCommands::importSource}));
}

// The change is in place by then, but it may not outlive a power cut: the window shows it as the
// same command on a sound disk does, and then the person is told.
void TestFailedSync::unsyncedDirectoryShowsTheChangeDone_data()
{
    QTest::addColumn<QString>("command");
    // The directory whose sync fails: the category directory or the start directory.
    QTest::addColumn<bool>("inKat");
    QTest::newRow("add item") << "add item" << true;
    QTest::newRow("change item") << "change item" << true;
    QTest::newRow("delete item") << "delete item" << true;
    QTest::newRow("add category") << "add category" << true;
    QTest::newRow("rename category") << "rename category" << true;
    QTest::newRow("delete category") << "delete category" << true;
    QTest::newRow("import") << "import" << true;
    QTest::newRow("name export") << "name export" << false;
    QTest::newRow("formatted export") << "formatted export" << false;
}

void TestFailedSync::unsyncedDirectoryShowsTheChangeDone()
{
    QFETCH(QString, command);
    QFETCH(bool, inKat);
    TempStartDir soundDisk;
    TempStartDir failingDisk;
    writeFixture(soundDisk);
    writeFixture(failingDisk);

    const GivenCommands expected = giveInChild(KWIB_GIVE_COMMAND, soundDisk, {command}, {});
    const GivenCommands given =
        giveInChild(KWIB_GIVE_COMMAND, failingDisk, {command}, failingSyncs("directory"));

    QVERIFY2(expected.failure.isEmpty(), qPrintable(expected.failure));
    QVERIFY2(given.failure.isEmpty(), qPrintable(given.failure));
    QVERIFY2(!expected.shown.join(u'\n').contains("Error"), qPrintable(expected.shown.join(u'\n')));
    const QString unsynced = QStringLiteral("Error: Cannot sync directory %1: Input/output error.")
                                 .arg(inKat ? failingDisk.katPath() : failingDisk.path());
    QCOMPARE(given.shown, expected.shown + QStringList{unsynced});
    QCOMPARE(given.view, expected.view);
    QCOMPARE(filesLeft(failingDisk), filesLeft(soundDisk));
}

// The list shows the added item, so adding it again is refused as for any item already there.
void TestFailedSync::unsyncedAddIsNeverDoneTwice()
{
    TempStartDir soundDisk;
    TempStartDir failingDisk;
    writeFixture(soundDisk);
    writeFixture(failingDisk);
    const QStringList twice{"add item", "add item"};

    const GivenCommands expected = giveInChild(KWIB_GIVE_COMMAND, soundDisk, {"add item"}, {});
    const GivenCommands given = giveInChild(KWIB_GIVE_COMMAND, failingDisk, twice, failingSyncs("directory"));

    QVERIFY2(given.failure.isEmpty(), qPrintable(given.failure));
    QCOMPARE(given.shown,
             QStringList({"Error: Cannot sync directory " + failingDisk.katPath() + ": Input/output error.",
                          "Information: Pozycja \"Nowy\" już istnieje !"}));
    QCOMPARE(given.view, expected.view);
    QCOMPARE(failingDisk.readCategory("Filmy"), soundDisk.readCategory("Filmy"));
}

KWIB_TEST_GUILESS_MAIN(TestFailedSync)
#include "test_failed_sync.moc"
