#pragma once

#include <functional>
#include <QProcessEnvironment>
#include <QStringList>
#include <vector>

namespace Measure
{

// Runs this program again with arguments, in environment, and gives the count whole numbers of
// kilobytes it printed on one line, as MB. A child that fails ends the benchmark, naming what.
std::vector<double>
childMegabytes(const QStringList &arguments, int count, const char *what,
               const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

// Wall time of one call in milliseconds.
double timeMs(const std::function<void()> &call);
double median(std::vector<double> values);
// The peak resident memory of this process so far, in MB.
double peakRssMb();
// The same, counted from this program's start only: a child's getrusage figure also carries the
// peak of the process it was forked from, the kernel's high-water mark of the program does not.
double peakRssSinceExecMb();
// The resident memory of this process now, in MB.
double residentMb();
// The processor time this process has used so far, in milliseconds.
double cpuMs();
// The same for the calling thread alone.
double threadCpuMs();

} // namespace Measure
