#include "bench/ResultLine.h"

#include <cstdio>

void printResultLine(const QString &op, int items, double ms, double floorMs, double rssMb)
{
    printResultLine(op, items, ms, floorMs, rssMb, {});
}

void printResultLine(const QString &op, int items, double ms, double floorMs, double rssMb,
                     const char *figureName, double figure)
{
    printResultLine(op, items, ms, floorMs, rssMb, {{figureName, figure}});
}

void printResultLine(const QString &op, int items, double ms, double floorMs, double rssMb,
                     std::initializer_list<NamedFigure> figures)
{
    QByteArray more;
    for (const NamedFigure &figure : figures)
        more += ' ' + QByteArray(figure.name) + '=' + QByteArray::number(figure.value, 'f', 2);
    std::printf("op=%s items=%d ms=%.2f floor_ms=%.2f ratio=%.2f%s rss_mb=%.1f\n", qPrintable(op), items, ms,
                floorMs, floorMs > 0 ? ms / floorMs : 0.0, more.constData(), rssMb);
    std::fflush(stdout);
}
