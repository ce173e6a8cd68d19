/*
 * Measures the memory a search over a large generated collection takes, each time in a fresh
 * process so that earlier runs cannot raise the peak. report() writes the categories and, for each
 * run, has searchInChild() start this same executable again; the program's start has to send such
 * a call, recognised by isChildCall(), to runChild(). The child prints six figures on one line and
 * the parent reads them by position, so both sides must change together. The parent then counts
 * the word itself, and both counts must equal the number of records written.
 */
#include "bench/CollectionMemory.h"

#include "bench/Floors.h"
#include "bench/Measure.h"
#include "bench/ResultLine.h"
#include "bench/SampleCategory.h"
#include "format/Cp1250.h"
#include "format/LowerCase.h"
#include "search/CollectionResults.h"
#include "search/CollectionSearch.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <vector>

namespace
{

// Used both to start the child and to recognise its call, so the two cannot drift apart.
const QString ChildFlag = QStringLiteral("--search-memory");
constexpr int Categories = 100;
constexpr double Gigabyte = 1024.0 * 1024.0 * 1024.0;
constexpr double Megabyte = 1024.0 * 1024.0;
constexpr double AllowedAboveFileMb = 64;

// The generated gigabyte is removed before the program ends on a failure.
[[noreturn]] void fail(const QString &collection, const QString &what)
{
    // std::exit() does not unwind the callers, so nothing after it could remove the directory.
    QDir(collection).removeRecursively();
    std::fprintf(stderr, "kwib-bench: search-all-memory: %s\n", qPrintable(what));
    std::exit(1);
}

// The child's figures after conversion: it prints memory in kilobytes, and the fields hold
// megabytes.
struct ChildFigures {
    double peakMb = 0;
    double idleMb = 0;
    double lastMs = 0;
    double longestStepMs = 0;
    double longestStepCpuMs = 0;
    qint64 found = 0;
};

// Needs at least one value, since an empty list has no element to read. The warm-up adds none, so
// report() must be called with runs of 1 or more.
double highest(const std::vector<double> &values)
{
    return *std::max_element(values.begin(), values.end());
}

ChildFigures searchInChild(const QString &collection, const QString &kat)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {ChildFlag, kat});
    // Waits without a time limit. A child that could not be started, crashed or returned another
    // status than 0 counts as failed.
    const bool finished =
        child.waitForFinished(-1) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    bool parsed = figures.size() == 6;
    // value() gives an empty array for a missing field, which fails to convert and clears parsed,
    // so all six can be read first and judged once below. For "2048000 51200 900.125 3.500 3.250
    // 5000000" the peak is 2000 MB, the idle memory 50 MB and the count 5000000.
    const auto figure = [&](int i) {
        bool ok = false;
        const double value = figures.value(i).toDouble(&ok);
        parsed = parsed && ok;
        return value;
    };
    ChildFigures result;
    result.peakMb = figure(0) / 1024.0;
    result.idleMb = figure(1) / 1024.0;
    result.lastMs = figure(2);
    result.longestStepMs = figure(3);
    result.longestStepCpuMs = figure(4);
    result.found = qint64(figure(5));
    if (!finished || !parsed)
        fail(collection,
             QStringLiteral("the search failed: ") + QString::fromLocal8Bit(child.readAllStandardError()));
    return result;
}

} // namespace

namespace CollectionMemory
{

// Divides a gigabyte by the average record size of a sample. At 100 bytes a record, 1073741824 /
// 100 is cut down to 10737418 items.
int itemsInOneGigabyte()
{
    constexpr int Sample = 10000;
    const double recordBytes = double(SampleCategory::fileBytes(Sample).size()) / Sample;
    return int(Gigabyte / recordBytes);
}

// The first argument is the program itself. This has to hold before runChild() is called, as that
// reads arguments[2] unchecked.
bool isChildCall(const QStringList &arguments)
{
    return arguments.size() == 3 && arguments[1] == ChildFlag;
}

// Prints nothing and returns 1 when a category could not be read, which the parent takes as a
// failed search.
int runChild(const QStringList &arguments)
{
    const QString kat = arguments[2];
    std::vector<QByteArray> files;
    for (const QString &name : QDir(kat).entryList(QDir::Files, QDir::Name))
        files.push_back(QFile::encodeName(name));
    CollectionSearch search;
    CollectionResults results;
    QEventLoop loop;
    QElapsedTimer sinceStart;
    QElapsedTimer step;
    double stepStartCpuMs = 0;
    bool stepRuns = false;
    double longestStepMs = 0;
    double longestStepCpuMs = 0;
    double lastMs = 0;
    bool unreadable = false;
    // A report of the search comes as its finds, one category after another, and then its progress.
    const auto stepStarts = [&] {
        // Only the first find of a report starts the clock; later ones find it running. Two finds
        // followed by a progress signal thus make one step, measured from the first find.
        if (stepRuns)
            return;
        step.start();
        stepStartCpuMs = Measure::threadCpuMs();
        stepRuns = true;
    };
    QObject::connect(&search, &CollectionSearch::found, [&](const CategoryFinds &finds) {
        stepStarts();
        results.append(finds);
    });
    QObject::connect(&search, &CollectionSearch::unreadable, [&] { unreadable = true; });
    QObject::connect(&search, &CollectionSearch::progressed, [&] {
        // A report without finds has not started the clock yet, so it is started here and makes a
        // very short step instead of reading a stale one.
        stepStarts();
        longestStepMs = std::max(longestStepMs, double(step.nsecsElapsed()) / 1e6);
        longestStepCpuMs = std::max(longestStepCpuMs, Measure::threadCpuMs() - stepStartCpuMs);
        stepRuns = false;
    });
    QObject::connect(&search, &CollectionSearch::finished, [&] {
        lastMs = double(sinceStart.nsecsElapsed()) / 1e6;
        loop.quit();
    });
    // Taken once the file list and the receiving objects exist but before the search starts, so
    // their memory is not charged to the search.
    const double idleMb = Measure::residentMb();
    sinceStart.start();
    // The word goes in as capitals while the parent's floor looks for its lowered form; both must
    // arrive at the same count.
    search.start(QFile::encodeName(kat), files, SampleCategory::wordInEveryRecord().toUpper(),
                 CollectionResults::Capacity);
    // Relies on the finished signal being delivered while this loop runs, as a quit() before
    // exec() would have no effect.
    loop.exec();
    if (unreadable)
        return 1;
    std::printf("%.0f %.0f %.3f %.3f %.3f %lld\n", Measure::peakRssSinceExecMb() * 1024.0, idleMb * 1024.0,
                lastMs, longestStepMs, longestStepCpuMs, qlonglong(results.count()));
    return 0;
}

void report(const QString &root, int items, int runs)
{
    // The remainder is left out: 1050 items give 10 for each category, so 1000 are written,
    // expected and printed in the row.
    const int itemsEach = items / Categories;
    if (itemsEach == 0) {
        std::fprintf(stderr, "kwib-bench: search-all-memory skipped: fewer items than categories\n");
        return;
    }
    const QString collection = root + QStringLiteral("/all-memory");
    const QString kat = collection + QStringLiteral("/Kat");
    const std::vector<QByteArray> files = SampleCategory::writeCollection(kat, Categories, itemsEach);
    if (files.empty())
        fail(collection, QStringLiteral("cannot write the categories"));
    const qint64 found = qint64(itemsEach) * Categories;
    const QByteArray lowered = Cp1250::encode(LowerCase::lowered(SampleCategory::wordInEveryRecord()));
    // Every category holds the same records.
    const double largestMb =
        double(QFileInfo(kat + u'/' + QFile::decodeName(files.front())).size()) / Megabyte;

    std::vector<double> peaks, lasts, floors, steps, stepsCpu, rss;
    // One round more than runs: with 5 runs, six children are started and five are kept. The
    // warm-up has to pass the same checks.
    for (int r = 0; r <= runs; ++r) {
        const ChildFigures child = searchInChild(collection, kat);
        if (child.found != found)
            fail(collection, QStringLiteral("found %1 items, not %2").arg(child.found).arg(found));
        qint64 floorFound = 0;
        const double floorMs = Measure::timeMs([&] {
            for (const QByteArray &file : files)
                floorFound += Floors::search(kat + u'/' + QFile::decodeName(file), lowered, true);
        });
        // The floor counts occurrences of the word, not records, so this relies on the word
        // standing once in each record.
        if (floorFound != found)
            fail(collection, QStringLiteral("the floor found another count"));
        if (r == 0)
            continue; // the warm-up
        // The idle memory is taken off run by run, before the highest is picked, so both figures
        // come from the same child.
        peaks.push_back(child.peakMb - child.idleMb);
        lasts.push_back(child.lastMs);
        floors.push_back(floorMs);
        steps.push_back(child.longestStepMs);
        stepsCpu.push_back(child.longestStepCpuMs);
        rss.push_back(child.peakMb);
    }
    QDir(collection).removeRecursively();
    const double last = Measure::median(lasts);
    const double lastFloor = Measure::median(floors);
    // The row's main value and floor are megabytes, not times: a largest file of 10.5 MB gives a
    // floor of 74.5. The times follow as extra fields.
    printResultLine(QStringLiteral("search-all-memory"), int(found), highest(peaks),
                    largestMb + AllowedAboveFileMb, highest(rss),
                    {{"last_ms", last},
                     {"last_floor_ms", lastFloor},
                     {"last_ratio", last / lastFloor},
                     {"longest_step_ms", highest(steps)},
                     {"longest_step_cpu_ms", highest(stepsCpu)}});
}

} // namespace CollectionMemory
