#pragma once

#include <initializer_list>
#include <QString>

struct NamedFigure {
    const char *name;
    double value;
};

// The one line the benchmark prints per operation and size, on standard output.
void printResultLine(const QString &op, int items, double ms, double floorMs, double rssMb);
// The same with more figures, named, after the ratio.
void printResultLine(const QString &op, int items, double ms, double floorMs, double rssMb,
                     std::initializer_list<NamedFigure> figures);
