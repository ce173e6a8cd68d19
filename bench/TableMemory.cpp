/*
 * Prices an open table in memory by subtracting one child process from another. The parent starts
 * the benchmark's own executable once per run, first on the empty category and then on the full
 * one. Each child builds the same windows, paints and prints two numbers, which the parent reduces
 * to their maxima before taking the differences.
 */
#include "bench/TableMemory.h"

#include "bench/BenchPorts.h"
#include "bench/Measure.h"
#include "bench/ResultLine.h"
#include "controls/FlatLook.h"
#include "core/Session.h"
#include "disk/CategoryPaths.h"
#include "lists/Collation.h"
#include "table/TableWindow.h"

#include <cstdio>
#include <cstring>
#include <QApplication>
#include <QFileInfo>
#include <vector>

namespace
{

const char ChildFlag[] = "--table-memory";

struct TableHeld {
    double peakMb = 0;
    double heldMb = 0;
};

TableHeld tableChildMemory(const QString &startDir, const QString &category)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Two figures are asked for because runChild prints two, the peak first; the indexes below
    // rely on that order.
    const std::vector<double> mb = Measure::childMegabytes(
        {QString::fromLatin1(ChildFlag), startDir, category}, 2, "table memory probe", environment);
    return {mb[0], mb[1]};
}

// The highest of the runs: a peak is what the person's machine has to have.
TableHeld highestHeld(const QString &startDir, const QString &category, int runs)
{
    // Each figure has its own maximum, so they may come from different runs: 80/70 and 78/72 give
    // 80/72.
    TableHeld highest;
    for (int r = 0; r < runs; ++r) {
        const TableHeld held = tableChildMemory(startDir, category);
        highest.peakMb = std::max(highest.peakMb, held.peakMb);
        highest.heldMb = std::max(highest.heldMb, held.heldMb);
    }
    return highest;
}

} // namespace

namespace TableMemory
{

bool isChildCall(int argc, char **argv)
{
    return argc == 4 && std::strcmp(argv[1], ChildFlag) == 0;
}

int runChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    FlatLook::installFontSubstitutions();
    const QStringList arguments = app.arguments();
    Session session(QFile::encodeName(arguments[2]));
    session.setCategoryFile(CategoryPaths::fileNameOf(arguments[3]));
    BenchPorts ports({});
    // The program sorts its category list when it starts, so the collation data is loaded in both.
    Collation::compare(u"Książki", u"Pusta");
    QWidget mainWindow;
    mainWindow.resize(563, 401);
    mainWindow.show();
    TableWindow table(&mainWindow, session, ports);
    table.start();
    // Pending show and layout events go first, then repaint draws at once, so the figures below
    // include the painting.
    QCoreApplication::processEvents();
    table.repaint();
    if (!ports.takeReport().isEmpty() || !table.isVisible())
        return 1;
    // Megabytes become whole kilobytes, so 52.5 is printed as 53760.
    std::printf("%.0f %.0f\n", Measure::peakRssSinceExecMb() * 1024.0, Measure::residentMb() * 1024.0);
    return 0;
}

void report(const QString &startDir, const QString &category, const QString &emptyCategory, int items,
            int runs)
{
    const TableHeld idle = highestHeld(startDir, emptyCategory, runs);
    const TableHeld open = highestHeld(startDir, category, runs);
    const QByteArray path = CategoryPaths::pathOf(QFile::encodeName(startDir), category);
    const double fileMb = double(QFileInfo(QFile::decodeName(path)).size()) / (1024.0 * 1024.0);
    // Megabytes fill the two time arguments here: peaks of 90 and 60 give 30, set against the
    // file's size.
    printResultLine(QStringLiteral("table-memory"), items, open.peakMb - idle.peakMb, fileMb, open.peakMb,
                    {{"held_mb", open.heldMb - idle.heldMb}});
}

} // namespace TableMemory
