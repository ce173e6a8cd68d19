#include "bench/ResultLine.h"

#include <cstdio>

void printResultLine(const QString &op, int items, double ms, double floorMs, double rssMb)
{
    std::printf("op=%s items=%d ms=%.2f floor_ms=%.2f ratio=%.2f rss_mb=%.1f\n", qPrintable(op), items, ms,
                floorMs, floorMs > 0 ? ms / floorMs : 0.0, rssMb);
    std::fflush(stdout);
}
