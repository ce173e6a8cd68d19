/*
 * Times a search over generated categories from its start to the first and to the last results,
 * against plainly reading the same files. report() writes the collection, works out how many hits
 * it must give, then runs timeSearch() and the floor in turn within this process and prints two
 * rows. timeSearch() waits in a local event loop and takes its times inside the signal handlers.
 * Wrong counts end the program through require(), in the warm-up too, so no row is printed for a
 * search that missed items.
 */
#include "bench/CollectionTimings.h"

#include "bench/Floors.h"
#include "bench/Measure.h"
#include "bench/ResultLine.h"
#include "bench/SampleCategory.h"
#include "format/Cp1250.h"
#include "format/LowerCase.h"
#include "search/CollectionResults.h"
#include "search/CollectionSearch.h"

#include <cstdio>
#include <cstdlib>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>

namespace
{

// Serves both to write the collection and to check the result, where every category must have
// contributed a hit.
constexpr int Categories = 20;

void require(bool ok, const char *what)
{
    if (ok)
        return;
    std::fprintf(stderr, "kwib-bench: search-all: %s\n", what);
    std::exit(1);
}

struct SearchTimes {
    double firstMs = 0;
    double lastMs = 0;
};

// From the start to the first and the last results reaching this thread, as the window gets them.
SearchTimes timeSearch(const QByteArray &directory, const std::vector<QByteArray> &files,
                       const QString &typed, qsizetype hits)
{
    CollectionSearch search;
    CollectionResults results;
    SearchTimes times;
    QElapsedTimer timer;
    QEventLoop loop;
    // With results and loop as context objects the handlers run in the thread those live in, this
    // one, even if a signal comes from another. They can therefore change the local variables
    // without a lock.
    QObject::connect(&search, &CollectionSearch::found, &results, [&](const CategoryFinds &finds) {
        // The count is 0 only until the first finds are stored. The time is read before append(),
        // so storing them is not part of it.
        if (results.count() == 0)
            times.firstMs = double(timer.nsecsElapsed()) / 1e6;
        results.append(finds);
    });
    QObject::connect(&search, &CollectionSearch::unreadable, &loop,
                     [] { require(false, "a category was reported unreadable"); });
    // The last time is that of the finished signal, so it includes whatever the search still does
    // after its final finds.
    QObject::connect(&search, &CollectionSearch::finished, &loop, [&] {
        times.lastMs = double(timer.nsecsElapsed()) / 1e6;
        loop.quit();
    });
    timer.start();
    search.start(directory, files, typed, CollectionResults::Capacity);
    loop.exec();
    require(results.count() == hits, "found another count");
    require(results.categories() == Categories, "found items in another number of categories");
    return times;
}

} // namespace

namespace CollectionTimings
{

void report(const QString &root, int items, int runs)
{
    // The item count is part of the path, so collections of different sizes stay apart: 5000 items
    // go to all-5000/Kat.
    const QString kat = root + QStringLiteral("/all-") + QString::number(items) + QStringLiteral("/Kat");
    const int itemsEach = items / Categories;
    // Tests one category's share, not the total, because timeSearch() demands finds from every
    // category.
    if (SampleCategory::recordsHoldingSearchWord(itemsEach) == 0) {
        std::fprintf(stderr,
                     "kwib-bench: search-all skipped: too few items for every category to hold the word\n");
        return;
    }
    // Every category holds the same records, so each holds the word as often.
    const std::vector<QByteArray> files = SampleCategory::writeCollection(kat, Categories, itemsEach);
    require(!files.empty(), "cannot write the categories");
    // Widened before multiplying, so a large product does not overflow an int. If one category
    // holds the word 10 times, 20 * 10 = 200 hits are expected.
    const qsizetype hits = qsizetype(Categories) * SampleCategory::recordsHoldingSearchWord(itemsEach);
    const QString typed = SampleCategory::searchWord().toUpper();
    // The floor compares bytes, so the word is lowered and encoded once here, outside the timed
    // part.
    const QByteArray lowered = Cp1250::encode(LowerCase::lowered(typed));
    const QByteArray directory = QFile::encodeName(kat);
    const auto floorOf = [&](const QByteArray &file) {
        return Floors::search(kat + u'/' + QFile::decodeName(file), lowered, true);
    };

    std::vector<double> first, last, firstFloor, lastFloor;
    for (int r = 0; r <= runs; ++r) {
        const SearchTimes times = timeSearch(directory, files, typed, hits);
        qsizetype floorHits = 0;
        // The first file is read on its own here and again in the full pass below, so neither
        // floor contains the other.
        const double firstFloorMs = Measure::timeMs([&] { floorOf(files.front()); });
        const double floorMs = Measure::timeMs([&] {
            for (const QByteArray &file : files)
                floorHits += floorOf(file);
        });
        require(floorHits == hits, "the floor found another count");
        if (r == 0)
            continue; // the warm-up
        first.push_back(times.firstMs);
        last.push_back(times.lastMs);
        firstFloor.push_back(firstFloorMs);
        lastFloor.push_back(floorMs);
    }
    const double rss = Measure::peakRssMb();
    printResultLine(QStringLiteral("search-all"), items, Measure::median(last), Measure::median(lastFloor),
                    rss);
    printResultLine(QStringLiteral("search-all-first"), items, Measure::median(first),
                    Measure::median(firstFloor), rss);
}

} // namespace CollectionTimings
