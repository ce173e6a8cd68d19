/*
 * Finds what an open category costs in memory by opening it in child processes and comparing them
 * with children that open an empty one. report starts the children through medianHeld and
 * childMemory; each child enters at runChild, loads its category and prints two figures. Their
 * order, peak first and then what is still held, is agreed between runChild and childMemory alone.
 */
#include "bench/MemoryProbe.h"

#include "bench/BenchPorts.h"
#include "bench/Measure.h"
#include "bench/ResultLine.h"
#include "browse/LoadCategory.h"
#include "core/ItemListPresenter.h"
#include "core/Session.h"
#include "disk/CategoryPaths.h"
#include "lists/Collation.h"

#include <cstdio>
#include <QCoreApplication>
#include <QFileInfo>
#include <vector>

namespace
{

const QString ChildFlag = QStringLiteral("--memory-probe");

// What a child that opened a category held: at its peak, and once the open was over.
struct Held {
    double peakMb = 0;
    double afterMb = 0;
};

Held childMemory(const QString &startDir, const QString &category)
{
    const std::vector<double> mb =
        Measure::childMegabytes({ChildFlag, startDir, category}, 2, "memory probe");
    return {mb[0], mb[1]};
}

Held medianHeld(const QString &startDir, const QString &category, int runs)
{
    std::vector<double> peaks;
    std::vector<double> afters;
    for (int r = 0; r < runs; ++r) {
        const Held held = childMemory(startDir, category);
        peaks.push_back(held.peakMb);
        afters.push_back(held.afterMb);
    }
    // The two medians are taken separately, so they may come from different children.
    return {Measure::median(peaks), Measure::median(afters)};
}

} // namespace

namespace MemoryProbe
{

bool isChildCall(const QStringList &arguments)
{
    // The program's own name, the flag, the start directory and the category name make four.
    return arguments.size() == 4 && arguments[1] == ChildFlag;
}

int runChild(const QStringList &arguments)
{
    Session session(QFile::encodeName(arguments[2]));
    ItemListPresenter presenter;
    BenchPorts ports({});
    // The program sorts its category list when it starts, so the collation data is loaded in both.
    Collation::compare(u"Książki", u"Pusta");
    loadCategory(session, presenter, ports, CategoryPaths::fileNameOf(arguments[3]));
    if (!ports.takeReport().isEmpty())
        return 1;
    // session and presenter are still alive here, so the second figure includes what they hold of
    // the category.
    std::printf("%.0f %.0f\n", Measure::peakRssSinceExecMb() * 1024.0, Measure::residentMb() * 1024.0);
    return 0;
}

void report(const QString &startDir, const QString &category, const QString &emptyCategory, int items,
            int runs)
{
    const Held empty = medianHeld(startDir, emptyCategory, runs);
    const Held open = medianHeld(startDir, category, runs);
    const QByteArray path = CategoryPaths::pathOf(QFile::encodeName(startDir), category);
    const double fileMb = double(QFileInfo(QFile::decodeName(path)).size()) / (1024.0 * 1024.0);
    // Peaks of 60 MB and 20 MB with a file of 10 MB give 40 against 10; the last figure stays the
    // full 60, with nothing subtracted.
    printResultLine(QStringLiteral("open-memory"), items, open.peakMb - empty.peakMb, fileMb, open.peakMb);
    printResultLine(QStringLiteral("open-memory-held"), items, open.afterMb - empty.afterMb, fileMb,
                    open.afterMb);
}

} // namespace MemoryProbe
