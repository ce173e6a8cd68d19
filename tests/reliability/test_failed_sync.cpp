// A disk that fails to sync: every save is reported as failed and, when the data never reached the
// disk, leaves every file as it was.
#include "PersonCommands.h"
#include "TempStartDir.h"

#include <QProcess>
#include <QtTest>

namespace
{

const QByteArray Filmy = kwBytes("Alfa|-1\nrok|1999\n | \nBeta|0\n | \n | \n");
const QByteArray Source = kwBytes("Delta|0\n | \n | \n");
const QByteArray OldExport = "stara lista\r\n";

struct Given {
    QStringList shown;
    int exitCode;
};

Given giveWhileSyncsFail(const TempStartDir &dir, const QString &failing, const QString &command)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_PRELOAD", KWIB_FAILING_SYNC);
    environment.insert("KWIB_FAILING_SYNC", failing);
    // A sanitizer build wants its own runtime first; the preloaded library comes before it.
    environment.insert("ASAN_OPTIONS", "verify_asan_link_order=0");
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(KWIB_GIVE_COMMAND, {dir.path(), "Filmy", command});
    if (!child.waitForFinished(120'000))
        return {{"the child did not finish"}, -1};
    QStringList shown = QString::fromUtf8(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    return {shown, child.exitCode()};
}

} // namespace

class TestFailedSync : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void unsyncedDataLeavesEveryFile_data();
    void unsyncedDataLeavesEveryFile();
    void unsyncedDirectoryIsReported_data();
    void unsyncedDirectoryIsReported();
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
    dir.writeCategory("Filmy", Filmy);
    dir.writeFile(PersonCommands::importSource, Source);
    dir.writeFile(PersonCommands::exportFile, OldExport);

    const Given given = giveWhileSyncsFail(dir, "data", command);

    QCOMPARE(given.exitCode, 0);
    shown.replaceInStrings("<Kat>", dir.katPath()).replaceInStrings("<start>", dir.path());
    QCOMPARE(given.shown, shown);
    QCOMPARE(dir.katEntries(), QStringList{"Filmy.kw"});
    QCOMPARE(dir.readCategory("Filmy"), Filmy);
    QCOMPARE(dir.readFile(PersonCommands::exportFile), OldExport);
    QCOMPARE(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList({"Kat", PersonCommands::exportFile, PersonCommands::importSource}));
}

// The change is in place by then, but it may not outlive a power cut: the person is told.
void TestFailedSync::unsyncedDirectoryIsReported_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("entries");
    const QString unsynced = QStringLiteral("Error: Cannot sync directory <Kat>: Input/output error.");
    QTest::newRow("add item") << "add item" << QStringList{unsynced} << QStringList{"Filmy.kw"};
    QTest::newRow("rename category") << "rename category" << QStringList{unsynced} << QStringList{"Nowa.kw"};
    QTest::newRow("delete category") << "delete category"
                                     << QStringList{"Confirm: Potwierdź usunięcie kategorii \"Filmy\"",
                                                    unsynced}
                                     << QStringList();
}

void TestFailedSync::unsyncedDirectoryIsReported()
{
    QFETCH(QString, command);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, entries);
    TempStartDir dir;
    dir.writeCategory("Filmy", Filmy);

    const Given given = giveWhileSyncsFail(dir, "directory", command);

    QCOMPARE(given.exitCode, 0);
    QCOMPARE(given.shown, shown.replaceInStrings("<Kat>", dir.katPath()));
    QCOMPARE(dir.katEntries(), entries);
}

QTEST_GUILESS_MAIN(TestFailedSync)
#include "test_failed_sync.moc"
