#include "CategoryWindow.h"
#include "ChildProcess.h"
#include "PersonCommands.h"
#include "TempStartDir.h"

#include <csignal>
#include <QtTest>
#include <sys/resource.h>

namespace
{

// Records whose descriptions are long enough that every save is many writes, so a limit on the
// file size cuts one in the middle.
QByteArray records(int count)
{
    const QByteArray description(2000, 'o');
    QByteArray file;
    for (int i = 0; i < count; ++i) {
        const QByteArray name = i == count - 1 ? "Alfa" : "Pozycja " + QByteArray::number(i);
        file += name +
                "\xB6"
                "0\r\n" +
                description + "\xB6" + description + "\r\n" + description + "\xB6 \r\n";
    }
    return file;
}

const QByteArray Filmy = records(40);
const QByteArray Muzyka = records(2);
const QByteArray OldExport = "stara lista\r\n";

// Every file this process writes stops growing at limit bytes; the write then fails instead of
// the signal ending the process.
void limitFileSize(qint64 limit)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit r{};
    getrlimit(RLIMIT_FSIZE, &r);
    r.rlim_cur = rlim_t(limit);
    if (setrlimit(RLIMIT_FSIZE, &r) != 0)
        qFatal("cannot limit the file size");
}

} // namespace

class TestInterruptedSave : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void saveCutHalfWayKeepsTheOldFile_data();
    void saveCutHalfWayKeepsTheOldFile();
};

void TestInterruptedSave::saveCutHalfWayKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("command");
    // Above the size of the file the command replaces, below the size of what it writes.
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<QStringList>("shown");
    const QString cannotSave = QStringLiteral("Error: Cannot create file <Kat>/Filmy.kw: File too large.");
    // The added and the changed record take 15 kB of descriptions.
    QTest::newRow("add item") << "add item" << Filmy.size() + 5000 << QStringList{cannotSave};
    QTest::newRow("change item") << "change item" << Filmy.size() + 5000 << QStringList{cannotSave};
    // A delete shrinks the file, so the cut falls below its new size.
    QTest::newRow("delete item") << "delete item" << Filmy.size() / 3
                                 << QStringList{"Confirm: Potwierdź usunięcie pozycji \"Alfa\"", cannotSave};
    QTest::newRow("import") << "import" << Filmy.size() / 2
                            << QStringList{"Error: Cannot create file <Kat>/Nowa.kw: File too large."};
    // The formatted export holds 80 kB of descriptions, the name export 40 names.
    QTest::newRow("formatted export")
        << "formatted export" << qint64(1000)
        << QStringList{"SaveFile: Plik tekstowy (*.txt)",
                       "Error: Cannot create file <start>/lista.txt: File too large."};
    QTest::newRow("name export") << "name export" << OldExport.size() + qint64(100)
                                 << QStringList{
                                        "SaveFile: plik tekstowy (*.txt)",
                                        "Error: Cannot create file <start>/lista.txt: File too large."};
}

void TestInterruptedSave::saveCutHalfWayKeepsTheOldFile()
{
    QFETCH(QString, command);
    QFETCH(qint64, limit);
    QFETCH(QStringList, shown);
    TempStartDir dir;
    dir.writeCategory("Filmy", Filmy);
    dir.writeCategory("Muzyka", Muzyka);
    dir.writeFile(PersonCommands::importSource, Filmy);
    dir.writeFile(PersonCommands::exportFile, OldExport);

    const ChildReport report = runInChild(ChildUser::Same, [&] {
        CategoryWindow window(dir.nativePath());
        window.open("Filmy");
        window.click("Alfa");
        window.ports.shown.clear();
        limitFileSize(limit);
        PersonCommands::give(command, window, QByteArray(5000, 'n'));
        return QVariantMap{{"shown", window.shown()}, {"count", window.state.itemList.count()}};
    });

    QVERIFY2(report.failure.isEmpty(), qPrintable(report.failure));
    QStringList expected = shown;
    expected.replaceInStrings("<Kat>", dir.katPath()).replaceInStrings("<start>", dir.path());
    QCOMPARE(report.values["shown"].toStringList(), expected);
    QCOMPARE(report.values["count"].toLongLong(), 40);
    QCOMPARE(dir.readCategory("Filmy"), Filmy);
    QCOMPARE(dir.readCategory("Muzyka"), Muzyka);
    QCOMPARE(dir.katEntries(), QStringList({"Filmy.kw", "Muzyka.kw"}));
    QCOMPARE(dir.readFile(PersonCommands::exportFile), OldExport);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"Kat", PersonCommands::exportFile, PersonCommands::importSource}));
}

QTEST_MAIN(TestInterruptedSave)
#include "test_interrupted_save.moc"
