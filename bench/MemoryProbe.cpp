#include "bench/MemoryProbe.h"

#include "bench/BenchPorts.h"
#include "bench/Measure.h"
#include "bench/ResultLine.h"
#include "browse/LoadCategory.h"
#include "core/MainState.h"
#include "storage/CategoryPaths.h"
#include "storage/Collation.h"

#include <cstdio>
#include <cstdlib>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <vector>

namespace
{

const QString ChildFlag = QStringLiteral("--memory-probe");

double childPeakMb(const QString &startDir, const QString &category)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {ChildFlag, startDir, category});
    const bool finished =
        child.waitForFinished(-1) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    bool parsed = false;
    const qint64 kilobytes = child.readAllStandardOutput().trimmed().toLongLong(&parsed);
    if (!finished || !parsed) {
        std::fprintf(stderr, "kwib-bench: memory probe failed: %s\n",
                     child.readAllStandardError().constData());
        std::exit(1);
    }
    return double(kilobytes) / 1024.0;
}

double medianPeakMb(const QString &startDir, const QString &category, int runs)
{
    std::vector<double> peaks;
    for (int r = 0; r < runs; ++r)
        peaks.push_back(childPeakMb(startDir, category));
    return Measure::median(peaks);
}

} // namespace

namespace MemoryProbe
{

bool isChildCall(const QStringList &arguments)
{
    return arguments.size() == 4 && arguments[1] == ChildFlag;
}

int runChild(const QStringList &arguments)
{
    MainState state(QFile::encodeName(arguments[2]));
    BenchPorts ports({});
    // The program sorts its category list when it starts, so the collation data is loaded in both.
    Collation::collator().sortKey(QStringLiteral("Książki"));
    state.categoryFile = CategoryPaths::fileNameOf(arguments[3]);
    loadCategory(state, ports);
    if (!ports.takeReport().isEmpty())
        return 1;
    std::printf("%.0f\n", Measure::peakRssSinceExecMb() * 1024.0);
    return 0;
}

void report(const QString &startDir, const QString &category, const QString &emptyCategory, int items,
            int runs)
{
    const double empty = medianPeakMb(startDir, emptyCategory, runs);
    const double open = medianPeakMb(startDir, category, runs);
    MainState state(QFile::encodeName(startDir));
    state.categoryFile = CategoryPaths::fileNameOf(category);
    const double fileMb =
        double(QFileInfo(QFile::decodeName(state.categoryPath())).size()) / (1024.0 * 1024.0);
    printResultLine(QStringLiteral("open-memory"), items, open - empty, fileMb, open);
}

} // namespace MemoryProbe
