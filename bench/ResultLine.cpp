/*
 * Formats one benchmark result as key=value text; both public overloads go through the same print,
 * so the shared figures keep one order and precision.
 */
#include "bench/ResultLine.h"

#include <cstdio>

namespace
{

void print(const QString &op, int items, double ms, double floorMs, double rssMb, const QByteArray &more)
{
    // A floor of 0 gives ratio=0.00 instead of a division by zero; 12 ms over 5 ms gives
    // ratio=2.40.
    std::printf("op=%s items=%d ms=%.2f floor_ms=%.2f ratio=%.2f%s rss_mb=%.1f\n", qPrintable(op), items, ms,
                floorMs, floorMs > 0 ? ms / floorMs : 0.0, more.constData(), rssMb);
    std::fflush(stdout);
}

} // namespace

void printResultLine(const QString &op, int items, double ms, double floorMs, double rssMb)
{
    print(op, items, ms, floorMs, rssMb, {});
}

void printResultLine(const QString &op, int items, double ms, double floorMs, double rssMb,
                     std::initializer_list<NamedFigure> figures)
{
    QByteArray more;
    // Each figure brings its own leading space, since the format has none before its place.
    for (const NamedFigure &figure : figures)
        more += ' ' + QByteArray(figure.name) + '=' + QByteArray::number(figure.value, 'f', 2);
    print(op, items, ms, floorMs, rssMb, more);
}
