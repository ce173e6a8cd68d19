/*
 * Takes the benchmark's figures: time from the system's clocks, memory from getrusage and
 * /proc/self/status, and the memory of child runs from what they print. Sizes arrive in kilobytes
 * and are divided by 1024 here, so a child that prints one of these figures has to multiply it
 * back first.
 */
#include "bench/Measure.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <sys/resource.h>

namespace Measure
{

std::vector<double> childMegabytes(const QStringList &arguments, int count, const char *what,
                                   const QProcessEnvironment &environment)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    const bool finished =
        child.waitForFinished(-1) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    // With count 2, an output of "51200 40960" and a line end gives 50 and 40. Any other number of
    // figures is a failure.
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    std::vector<double> megabytes;
    bool parsed = finished && figures.size() == count;
    for (int i = 0; parsed && i < count; ++i) {
        // toLongLong clears parsed on anything but a whole number, which ends the loop and leads
        // to the exit below.
        const qint64 kilobytes = figures[i].toLongLong(&parsed);
        megabytes.push_back(double(kilobytes) / 1024.0);
    }
    if (!parsed) {
        std::fprintf(stderr, "kwib-bench: %s failed: %s\n", what, child.readAllStandardError().constData());
        std::exit(1);
    }
    return megabytes;
}

double timeMs(const std::function<void()> &call)
{
    QElapsedTimer timer;
    timer.start();
    call();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Needs at least one value. {3, 1, 2} gives 2, and {4, 1, 2, 3} gives (2 + 3) / 2 = 2.5.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double peakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives kilobytes.
    return double(usage.ru_maxrss) / 1024.0;
}

namespace
{

// A figure of /proc/self/status, given in kilobytes there.
double statusMb(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // Files in /proc report a size of 0, so an empty read marks the end; a blank line would still
    // hold its line end.
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        // "VmRSS:   51200 kB" is cut to "51200 kB", then to "51200", and gives 50.
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

} // namespace

double peakRssSinceExecMb()
{
    return statusMb("VmHWM:");
}

double residentMb()
{
    return statusMb("VmRSS:");
}

double cpuMs()
{
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return double(used.tv_sec) * 1e3 + double(used.tv_nsec) / 1e6;
}

double threadCpuMs()
{
    timespec used{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return double(used.tv_sec) * 1e3 + double(used.tv_nsec) / 1e6;
}

} // namespace Measure
