#include "CategoryWindow.h"
#include "ChildProcess.h"
#include "PersonCommands.h"
#include "TempStartDir.h"
#include "TestMain.h"

#include "disk/AtomicFile.h"
#include "disk/TemporaryFiles.h"

#include <csignal>
#include <QTest>
#include <sys/resource.h>
#include <unistd.h>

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

const QByteArray FortyFilms = records(40);
const QByteArray TwoSongs = records(2);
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
    void killedSaveIsClearedAwayByTheNextSave();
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
    dir.writeCategory("Filmy", FortyFilms);
    dir.writeCategory("Muzyka", TwoSongs);
    dir.writeFile(PersonCommands::importSource, FortyFilms);
    dir.writeFile(PersonCommands::exportFile, OldExport);

    const ChildReport report = runInChild(ChildUser::Same, [&] {
        CategoryWindow window(dir.nativePath());
        window.open("Filmy");
        window.click("Alfa");
        window.ports.shown.clear();
        limitFileSize(limit);
        PersonCommands::give(command, window, QByteArray(5000, 'n'));
        return QVariantMap{{"shown", window.shown()}, {"count", window.presenter.itemList().count()}};
    });

    QVERIFY2(report.failure.isEmpty(), qPrintable(report.failure));
    QStringList expected = shown;
    expected.replaceInStrings("<Kat>", dir.katPath()).replaceInStrings("<start>", dir.path());
    QCOMPARE(report.values["shown"].toStringList(), expected);
    QCOMPARE(report.values["count"].toLongLong(), 40);
    QCOMPARE(dir.readCategory("Filmy"), FortyFilms);
    QCOMPARE(dir.readCategory("Muzyka"), TwoSongs);
    QCOMPARE(dir.katEntries(), QStringList({"Filmy.kw", "Muzyka.kw"}));
    QCOMPARE(dir.readFile(PersonCommands::exportFile), OldExport);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"Kat", PersonCommands::exportFile, PersonCommands::importSource}));
}

// A save killed before it ends (kill -9, a power cut) leaves its temporary file. The next save into
// the directory removes it, but never a file whose writer may still be at work: a running process, a
// process of another computer sharing the directory, a writer the name does not tell, or the whole
// copy a crash left while a file was written over in place.
void TestInterruptedSave::killedSaveIsClearedAwayByTheNextSave()
{
    TempStartDir dir;
    dir.writeCategory("Filmy", FortyFilms);
    dir.writeCategory("Muzyka", TwoSongs);
    const QByteArray kat = QFile::encodeName(dir.katPath());
    AtomicFile running(kat + "/Muzyka.kw", AtomicFile::Target::Replace);
    running.write(FortyFilms);
    const QStringList leftByRunning = dir.katEntries().filter(QStringLiteral("-%1-").arg(::getpid()));
    QCOMPARE(leftByRunning.size(), 1);

    const ChildReport killed = runInChild(ChildUser::Same, [&] {
        // Never destroyed: the child ends as a killed save does, with its temporary file there.
        auto *save = new AtomicFile(kat + "/Filmy.kw", AtomicFile::Target::Replace);
        save->write(TwoSongs);
        return QVariantMap{{"pid", qint64(::getpid())}};
    });
    QVERIFY2(killed.failure.isEmpty(), qPrintable(killed.failure));
    const qint64 deadPid = killed.values["pid"].toLongLong();
    const QStringList leftByKilled = dir.katEntries().filter(QStringLiteral("-%1-").arg(deadPid));
    QCOMPARE(leftByKilled.size(), 1);
    QVERIFY(leftByKilled[0].startsWith(u'.'));
    const QString otherHost = QString::fromLatin1(TemporaryFiles::name("inny-komputer", deadPid));
    const QString unknownWriter = QStringLiteral(".kwib-Ab3dE9");
    // What a crash while writing over a file with several names leaves: the only whole new content.
    const QString keptWhole = leftByKilled[0] + QStringLiteral("-whole");
    dir.writeFile("Kat/" + otherHost, TwoSongs);
    dir.writeFile("Kat/" + unknownWriter, TwoSongs);
    dir.writeFile("Kat/" + keptWhole, TwoSongs);

    CategoryWindow window(dir.nativePath());
    window.open("Filmy");
    PersonCommands::give("add item", window);

    QCOMPARE(window.shown(), QStringList());
    QStringList expected{"Filmy.kw", "Muzyka.kw", otherHost, unknownWriter, keptWhole, leftByRunning[0]};
    expected.sort();
    QCOMPARE(dir.katEntries(), expected);
    running.commit();
    QCOMPARE(dir.readCategory("Muzyka"), FortyFilms);
}

KWIB_TEST_MAIN(TestInterruptedSave)
#include "test_interrupted_save.moc"
