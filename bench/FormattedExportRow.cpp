/*
 * Measures what the formatted export costs in memory by running this program again as a child that
 * does one export and prints its peak. measureMemory takes the median over children exporting an
 * empty category and over children exporting the session's own, and subtracts the first from the
 * second. exportPeakMb builds the argument list that isChildCall recognises and runChild reads by
 * position, so the three have to change together.
 */
#include "bench/FormattedExportRow.h"

#include "bench/BenchPorts.h"
#include "bench/Measure.h"
#include "bench/ResultLine.h"
#include "core/Session.h"
#include "disk/CategoryPaths.h"
#include "lists/Collation.h"

#include <cstdio>
#include <cstdlib>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <vector>

namespace
{

const QString ChildFlag = QStringLiteral("--export-memory");

double exportPeakMb(const QString &startDir, const QByteArray &categoryFile, const QString &target)
{
    return Measure::childMegabytes({ChildFlag, startDir, QFile::decodeName(categoryFile), target}, 1,
                                   "export memory probe")
        .front();
}

double medianPeakMb(const QString &startDir, const QByteArray &categoryFile, const QString &target, int runs)
{
    std::vector<double> peaks;
    for (int r = 0; r < runs; ++r)
        peaks.push_back(exportPeakMb(startDir, categoryFile, target));
    return Measure::median(peaks);
}

} // namespace

namespace FormattedExportRow
{

ExportOptions everyOption()
{
    ExportOptions options;
    options.numbering = true;
    options.checkState = true;
    options.checkSeparator = QStringLiteral(" - ");
    options.checkedText = QStringLiteral("tak");
    options.uncheckedText = QStringLiteral("nie");
    for (ExportOptions::Description &d : options.descriptions)
        d = {true, QStringLiteral(" - "), QStringLiteral(";")};
    return options;
}

bool isChildCall(const QStringList &arguments)
{
    return arguments.size() == 5 && arguments[1] == ChildFlag;
}

int runChild(const QStringList &arguments)
{
    Session session(QFile::encodeName(arguments[2]));
    session.setCategoryFile(QFile::encodeName(arguments[3]));
    BenchPorts ports(arguments[4]);
    // The program sorts its category list when it starts, so the collation data is loaded in both.
    Collation::compare(u"Książki", u"Pusta");
    // A nonzero exit makes childMegabytes end the benchmark, so a failed export cannot pass for a
    // figure.
    if (formattedExport(session, ports, everyOption()) != DialogOutcome::Close ||
        !ports.takeReport().isEmpty())
        return 1;
    // childMegabytes divides by 1024 again and accepts whole numbers only, so a peak of 50 MB is
    // printed as 51200, without a fraction.
    std::printf("%.0f\n", Measure::peakRssSinceExecMb() * 1024.0);
    return 0;
}

Memory measureMemory(const Session &session, const QString &target, int runs)
{
    // The directory is deleted when idleDir goes out of scope, so it has to live until the idle
    // children are done.
    QTemporaryDir idleDir;
    const QByteArray empty = CategoryPaths::fileNameOf(QStringLiteral("Pusta"));
    QFile emptyCategory(idleDir.path() + QStringLiteral("/Kat/") + QFile::decodeName(empty));
    // The order counts: the file can be created only once its folder Kat exists.
    if (!idleDir.isValid() || !QDir(idleDir.path()).mkdir(QStringLiteral("Kat")) ||
        !emptyCategory.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "kwib-bench: cannot write the empty category of the export's memory\n");
        std::exit(1);
    }
    emptyCategory.close();
    const double idleMb =
        medianPeakMb(idleDir.path(), empty, idleDir.path() + QStringLiteral("/lista.txt"), runs);
    const double peakMb =
        medianPeakMb(QFile::decodeName(session.startDir()), session.categoryFile(), target, runs);
    const double fileMb =
        double(QFileInfo(QFile::decodeName(session.categoryPath())).size()) / (1024.0 * 1024.0);
    // With medians of 80 MB and 30 MB and a file of 25 MB this gives 50 and 25, which print turns
    // into a ratio of 2.
    return {peakMb - idleMb, fileMb};
}

bool sameBytes(const QString &a, const QString &b)
{
    QFile first(a);
    QFile second(b);
    // Sizes are compared first, so the loop can stop at the end of first without asking about
    // second. A file that cannot be opened counts as different.
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) ||
        first.size() != second.size())
        return false;
    constexpr qint64 Piece = 1 << 20;
    while (!first.atEnd()) {
        if (first.read(Piece) != second.read(Piece))
            return false;
    }
    return true;
}

void print(int items, double ms, double floorMs, double rssMb, double openMs, const Memory &memory)
{
    printResultLine(QStringLiteral("export-formatted"), items, ms, floorMs, rssMb,
                    {{"open_ratio", openMs > 0 ? ms / openMs : 0.0},
                     {"memory_mb", memory.peakAboveIdleMb},
                     {"memory_ratio", memory.fileMb > 0 ? memory.peakAboveIdleMb / memory.fileMb : 0.0}});
}

} // namespace FormattedExportRow
