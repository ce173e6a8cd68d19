#pragma once

#include <initializer_list>
#include <QString>

// The one line the benchmark prints per operation and size, on standard output.
void printResultLine(const QString &op, int items, double ms, double floorMs, double rssMb);
// The same with one more figure, named, after the ratio.
void printResultLine(const QString &op, int items, double ms, double floorMs, double rssMb,
                     const char *figureName, double figure);

struct NamedFigure {
    const char *name;
    double value;
};
// The same with more figures, each named, after the ratio.
void printResultLine(const QString &op, int items, double ms, double floorMs, double rssMb,
                     std::initializer_list<NamedFigure> figures);
