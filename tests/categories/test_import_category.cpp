/*
 * Checks the import of a category from a file the user picks, in two halves. chooseImportSource
 * asks for a file until it gets an existing one or the user gives up, with scripted choices and
 * answers fed in through FakePorts. ImportJob then runs in steps: start() checks the name and
 * source, and repeated advance() calls copy the file and move the gauge until an outcome comes
 * back. The tests call nextPause() and advance() themselves, so nothing waits, and compare pauses,
 * progress, messages and the files on disk.
 */
#include "categories/CategoryCommands.h"
#include "categories/ImportJob.h"
#include "categories/ImportSource.h"
#include "TestMain.h"

#include "CategoryFixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

namespace
{

const QString Filter = QStringLiteral("Kategorie programu Kwib 2 (*.kw)");
const QString NoSuchFile = QStringLiteral("Wybrana kategoria nie istnieje. Chcesz dalej importować ?");
const QString GiveUp = QStringLiteral("Chcesz anulować importowanie kategorii ?");
const QString Done = QStringLiteral("Importowanie zakończone !");

// Bytes of every value, line ends and item markers among them.
QByteArray sampleBytes(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + 7) & 0xFF);
    return bytes;
}

// pauses and progress get one entry per advance() call. outcome stays empty if the job has not
// ended within the allowed calls.
struct Run {
    QList<qint64> pauses;
    QList<int> progress;
    std::optional<DialogOutcome> outcome;
};

// Drives the job as the dialog's timer would, without waiting: each pause is only recorded.
Run runToEnd(ImportJob &job, int maxAdvances = 200)
{
    Run run;
    // The limit keeps a job that never ends from hanging the test; a full import takes 102 calls,
    // well under 200.
    for (int i = 0; i < maxAdvances && !run.outcome; ++i) {
        // Read before advance(), because the pause belongs to the step about to run and can differ
        // from one step to the next.
        run.pauses.append(job.nextPause().count());
        run.outcome = job.advance();
        run.progress.append(job.gauge().progress());
    }
    return run;
}

} // namespace

class TestImportCategory : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void choosingAsksUntilAnswered_data();
    void choosingAsksUntilAnswered();

    void copiesByteForByteAtItsPace_data();
    void copiesByteForByteAtItsPace();
    void importsGetTheModeOfAnyNewCategory_data();
    void importsGetTheModeOfAnyNewCategory();
    void runsOneImportAtATimeAndKeepsTheGauge();
    void refusesBeforeCopying_data();
    void refusesBeforeCopying();
    void failedCopyIsReportedAndLeavesNothing_data();
    void failedCopyIsReportedAndLeavesNothing();
};

void TestImportCategory::choosingAsksUntilAnswered_data()
{
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("expectedShown");
    QTest::addColumn<bool>("chosen");
    QTest::newRow("existing file") << QStringList{"existing"} << QList<bool>{} << QStringList{Filter} << true;
    // The same answer means opposite things in the two questions: true ends the import when asked
    // about giving up, but goes back to the file choice when asked about a missing file.
    QTest::newRow("cancelled, Abort tries again")
        << QStringList{"", "existing"} << QList<bool>{false} << QStringList{Filter, GiveUp, Filter} << true;
    QTest::newRow("cancelled, Yes gives up")
        << QStringList{""} << QList<bool>{true} << QStringList{Filter, GiveUp} << false;
    QTest::newRow("missing file, Yes tries again") << QStringList{"missing", "existing"} << QList<bool>{true}
                                                   << QStringList{Filter, NoSuchFile, Filter} << true;
    QTest::newRow("missing file, Abort gives up")
        << QStringList{"missing"} << QList<bool>{false} << QStringList{Filter, NoSuchFile} << false;
    // The path exists, so a plain existence test would accept it; it has to be treated like a
    // missing file.
    QTest::newRow("a directory is no file")
        << QStringList{"directory"} << QList<bool>{false} << QStringList{Filter, NoSuchFile} << false;
}

void TestImportCategory::choosingAsksUntilAnswered()
{
    QFETCH(QStringList, choices);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, expectedShown);
    QFETCH(bool, chosen);
    TempStartDir dir;
    dir.writeFile("zrodlo/Plik.kw", "x");
    const QString existing = dir.path() + "/zrodlo/Plik.kw";
    FakePorts ports;
    // Each choice becomes the path a file request returns, in order; an empty string stands for a
    // cancelled request.
    for (const QString &choice : choices) {
        if (choice == "existing")
            ports.files.push_back(existing);
        else if (choice == "missing")
            ports.files.push_back(dir.path() + "/zrodlo/Brak.kw");
        else if (choice == "directory")
            ports.files.push_back(dir.path() + "/zrodlo");
        else
            ports.files.push_back(QString());
    }
    ports.answers.assign(answers.begin(), answers.end());

    QCOMPARE(chooseImportSource(ports), chosen ? existing : QString());

    QCOMPARE(ports.texts(), expectedShown);
    // Both queues must be used up, which shows that no scripted choice or answer was skipped.
    QVERIFY(ports.files.empty());
    QVERIFY(ports.answers.empty());
}

void TestImportCategory::copiesByteForByteAtItsPace_data()
{
    QTest::addColumn<int>("size");
    // The expected pause matches the size in whole kilobytes: 1023 / 1024 gives 0 and 10240 / 1024
    // gives 10.
    QTest::addColumn<qint64>("stepPause");
    QTest::newRow("empty") << 0 << qint64(0);
    QTest::newRow("1023 bytes") << 1023 << qint64(0);
    QTest::newRow("10 kilobytes") << 10240 << qint64(10);
}

void TestImportCategory::copiesByteForByteAtItsPace()
{
    QFETCH(int, size);
    QFETCH(qint64, stepPause);
    CategoryFixture f;
    f.dir.writeCategory("Zakupy", kwBytes("Mapa|-1\n"));
    f.show("Zakupy");
    // Taken before the import, so that the later comparison shows what the import changed in the
    // window.
    QStringList window = windowOf(f.session, f.presenter);
    const QByteArray bytes = sampleBytes(size);
    f.dir.writeFile("zrodlo/Plik.kw", bytes);
    ImportJob job(f.session, f.ports);

    QVERIFY(job.start(f.dir.path() + "/zrodlo/Plik.kw", "Nowa"));
    const Run run = runToEnd(job);

    QCOMPARE(run.outcome, std::optional(DialogOutcome::Close));
    // The first call has a pause of 1000 and leaves the gauge at 0. Then come 101 steps with
    // progress 0 to 100, the last of which returns Close, making 102 calls.
    QList<qint64> pauses{1000};
    QList<int> progress{0};
    for (int step = 0; step < 101; ++step) {
        pauses.append(stepPause);
        progress.append(step);
    }
    QCOMPARE(run.pauses, pauses);
    QCOMPARE(run.progress, progress);
    QCOMPARE(f.ports.texts(), QStringList{Done});
    QCOMPARE(f.dir.readCategory("Nowa"), bytes);
    QCOMPARE(f.dir.katEntries(), QStringList({"Nowa.kw", "Zakupy.kw"}));
    QCOMPARE(f.dir.readFile("zrodlo/Plik.kw"), bytes);
    // The last entry lists the categories and is the only one the import may change; the category
    // on show stays as it was.
    window.last() = "listed=Nowa,Zakupy";
    QCOMPARE(windowOf(f.session, f.presenter), window);
    QVERIFY(!job.running());
}

void TestImportCategory::importsGetTheModeOfAnyNewCategory_data()
{
    QTest::addColumn<int>("umask");
    // In octal, 0666 without the bits of 022 is 0644, and without those of 027 it is 0640.
    QTest::newRow("umask 022") << 022;
    QTest::newRow("umask 027") << 027;
}

void TestImportCategory::importsGetTheModeOfAnyNewCategory()
{
    QFETCH(int, umask);
    const mode_t before = ::umask(mode_t(umask));
    // The umask belongs to the whole process and a failed check returns early, so a guard puts it
    // back for later tests.
    const auto restore = qScopeGuard([before] { ::umask(before); });
    CategoryFixture f;
    f.dir.writeFile("zrodlo/Plik.kw", kwBytes("Mapa|0\n | \n | \n"));
    // The source's own mode must not carry over either.
    QVERIFY(QFile::setPermissions(f.dir.path() + "/zrodlo/Plik.kw", QFile::ReadOwner));
    QCOMPARE(addCategory(f.session, f.presenter, f.ports, "Dodana"), DialogOutcome::Close);
    ImportJob job(f.session, f.ports);

    QVERIFY(job.start(f.dir.path() + "/zrodlo/Plik.kw", "Nowa"));
    QCOMPARE(runToEnd(job).outcome, std::optional(DialogOutcome::Close));

    struct stat imported, added;
    QCOMPARE(::stat(QFile::encodeName(f.dir.categoryFile("Nowa")).constData(), &imported), 0);
    QCOMPARE(::stat(QFile::encodeName(f.dir.categoryFile("Dodana")).constData(), &added), 0);
    QCOMPARE(imported.st_mode & 0777, 0666 & ~mode_t(umask));
    QCOMPARE(imported.st_mode & 0777, added.st_mode & 0777);
    // The source text is 15 characters with three line ends, and 18 bytes on disk because kwBytes
    // makes each line end two bytes.
    QCOMPARE(fileTree(f.dir.katPath()), QStringList({"Dodana.kw 0", "Nowa.kw 18"}));
}

void TestImportCategory::runsOneImportAtATimeAndKeepsTheGauge()
{
    CategoryFixture f;
    f.dir.writeFile("zrodlo/A.kw", "pierwszy");
    f.dir.writeFile("zrodlo/B.kw", "drugi");
    const QString a = f.dir.path() + "/zrodlo/A.kw";
    const QString b = f.dir.path() + "/zrodlo/B.kw";
    ImportJob job(f.session, f.ports);

    QVERIFY(job.start(a, "Nowa"));
    // A second start during a run is refused without a message, and the first import goes on
    // undisturbed.
    QVERIFY(!job.start(b, "Druga"));
    QVERIFY(f.ports.shown.isEmpty());
    QCOMPARE(runToEnd(job).outcome, std::optional(DialogOutcome::Close));
    QCOMPARE(f.dir.katEntries(), QStringList{"Nowa.kw"});
    QCOMPARE(job.gauge().progress(), 100);

    // Removes the completion message, so the next check sees only the refusal.
    f.ports.shown.clear();
    QVERIFY(!job.start(b, "Nowa"));
    QCOMPARE(f.ports.texts(), QStringList{"Kategoria \"Nowa\" już istnieje !"});
    QCOMPARE(f.dir.readCategory("Nowa"), QByteArray("pierwszy"));

    QVERIFY(job.start(b, "Druga"));
    // The first step leaves the old 100 standing. The second resets the gauge to 0 and already has
    // the file complete, so the gauge does not measure copying.
    QCOMPARE(job.advance(), std::nullopt);
    QCOMPARE(job.gauge().progress(), 100);
    QCOMPARE(job.advance(), std::nullopt);
    QCOMPARE(job.gauge().progress(), 0);
    QCOMPARE(f.dir.readCategory("Druga"), QByteArray("drugi"));
}

void TestImportCategory::refusesBeforeCopying_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("source");
    // The word error marks rows that must report through the error port, whose text is not
    // compared; the other rows give the exact message.
    QTest::addColumn<QString>("expected");
    const QString source = "zrodlo/Plik.kw";
    QTest::newRow("empty name") << "" << source << "Musisz wpisać nazwę kategorii !";
    QTest::newRow("taken name") << "Zakupy" << source << "Kategoria \"Zakupy\" już istnieje !";
    QTest::newRow("taken in other letter case")
        << "zAKUPY" << source << "Kategoria \"zAKUPY\" już istnieje !";
    QTest::newRow("leaves the directory") << "../x" << source << "error";
    QTest::newRow("names a subdirectory") << "a/b" << source << "error";
    QTest::newRow("parent directory") << ".." << source << "error";
    QTest::newRow("source gone") << "Nowa"
                                 << "zrodlo/Brak.kw"
                                 << "error";
}

void TestImportCategory::refusesBeforeCopying()
{
    QFETCH(QString, name);
    QFETCH(QString, source);
    QFETCH(QString, expected);
    CategoryFixture f;
    f.dir.writeCategory("Zakupy", kwBytes("Mapa|-1\n"));
    f.dir.writeFile("zrodlo/Plik.kw", "x");
    // With directory a present, a/b could really be created, so the refusal cannot come from a
    // missing parent.
    QVERIFY(QDir(f.dir.katPath()).mkdir("a"));
    const QStringList files = fileTree(f.dir.path());
    ImportJob job(f.session, f.ports);

    QVERIFY(!job.start(f.dir.path() + '/' + source, name));

    QCOMPARE(f.ports.shown.size(), 1);
    if (expected == "error")
        QCOMPARE(f.ports.shown.first().kind, FakePorts::Kind::Error);
    else
        QCOMPARE(f.ports.texts(FakePorts::Kind::Information), QStringList{expected});
    QVERIFY(!job.running());
    // An idle job answers StayOpen at once, and the comparison below shows it leaves the files
    // alone.
    QCOMPARE(job.advance(), std::optional(DialogOutcome::StayOpen));
    QCOMPARE(fileTree(f.dir.path()), files);
}

void TestImportCategory::failedCopyIsReportedAndLeavesNothing_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("category directory is a file") << "directory is a file";
    QTest::newRow("the name was taken meanwhile") << "taken meanwhile";
}

void TestImportCategory::failedCopyIsReportedAndLeavesNothing()
{
    QFETCH(QString, fault);
    CategoryFixture f;
    f.dir.writeFile("zrodlo/Plik.kw", sampleBytes(3000));
    // With a plain file in place of Kat, start() still succeeds and the fault shows only when the
    // copy is created.
    if (fault == "directory is a file") {
        QVERIFY(QDir(f.dir.katPath()).removeRecursively());
        f.dir.writeFile("Kat", "plik");
    }
    ImportJob job(f.session, f.ports);
    QVERIFY(job.start(f.dir.path() + "/zrodlo/Plik.kw", "Nowa"));
    // Written between start() and the copy, under a name differing only in case. Exclusive
    // creation alone would not catch this where file names are case-sensitive, so the job has to
    // look for the name again.
    if (fault == "taken meanwhile")
        f.dir.writeCategory("nowa", "inna");
    // Taken after the fault is set up, so any difference at the end comes from the import itself.
    const QStringList files = fileTree(f.dir.path());

    const Run run = runToEnd(job);

    QCOMPARE(run.outcome, std::optional(DialogOutcome::StayOpen));
    // 3000 / 1024 gives 2. Only two calls happen, so the copy is attempted in the second and its
    // failure ends the run.
    QCOMPARE(run.pauses, QList<qint64>({1000, 2}));
    QCOMPARE(f.ports.shown.size(), 1);
    QCOMPARE(f.ports.shown.first().kind, FakePorts::Kind::Error);
    QVERIFY2(f.ports.shown.first().text.startsWith("Cannot create file "),
             qPrintable(f.ports.shown.first().text));
    QCOMPARE(fileTree(f.dir.path()), files);
    QVERIFY(!job.running());
}

KWIB_TEST_GUILESS_MAIN(TestImportCategory)
#include "test_import_category.moc"
