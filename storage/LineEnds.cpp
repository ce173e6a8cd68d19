#include "storage/LineEnds.h"

#include <algorithm>
#include <cstring>

namespace
{

using Lanes = signed char __attribute__((vector_size(16)));
constexpr qsizetype Width = sizeof(Lanes);
// A lane counts up to 255 before it has to be emptied into the totals.
constexpr int RoundsPerFlush = 255;

Lanes load(const char *at)
{
    Lanes lanes;
    std::memcpy(&lanes, at, sizeof lanes);
    return lanes;
}

Lanes splat(char byte)
{
    return Lanes{} + static_cast<signed char>(byte);
}

qsizetype sum(Lanes counters)
{
    qsizetype total = 0;
    for (int lane = 0; lane < Width; ++lane)
        total += static_cast<unsigned char>(counters[lane]);
    return total;
}

LineEndCounts countAll(QByteArrayView text)
{
    LineEndCounts counts;
    const char *p = text.data();
    const char *end = p + text.size();
    const Lanes cr = splat('\r');
    const Lanes lf = splat('\n');
    // Each round also looks at the byte after its sixteen, so it needs one more.
    for (qsizetype rounds = (end - p - 1) / Width; rounds > 0;) {
        const qsizetype batch = std::min<qsizetype>(rounds, RoundsPerFlush);
        Lanes crs{}, lfs{}, crLfs{}, lfsBefore{};
        for (qsizetype round = 0; round < batch; ++round, p += Width) {
            const Lanes here = load(p);
            const Lanes next = load(p + 1);
            const Lanes isCr = here == cr;
            const Lanes isLf = here == lf;
            const Lanes nextIsLf = next == lf;
            // A true lane holds -1, so subtracting it counts one.
            crs -= isCr;
            lfs -= isLf;
            crLfs -= isCr & nextIsLf;
            lfsBefore -= isLf & (nextIsLf | (next == cr));
        }
        rounds -= batch;
        counts.cr += sum(crs);
        counts.lf += sum(lfs);
        counts.crLf += sum(crLfs);
        counts.lfBeforeLineEnd += sum(lfsBefore);
    }
    for (; p < end; ++p) {
        const bool nextIsLf = p + 1 < end && p[1] == '\n';
        const bool nextIsBreak = nextIsLf || (p + 1 < end && p[1] == '\r');
        if (*p == '\r') {
            ++counts.cr;
            counts.crLf += nextIsLf ? 1 : 0;
        } else if (*p == '\n') {
            ++counts.lf;
            counts.lfBeforeLineEnd += nextIsBreak ? 1 : 0;
        }
    }
    return counts;
}

} // namespace

namespace LineEnds
{

qsizetype countLf(QByteArrayView text)
{
    qsizetype total = 0;
    const char *p = text.data();
    const char *end = p + text.size();
    const Lanes lf = splat('\n');
    for (qsizetype rounds = (end - p) / Width; rounds > 0;) {
        const qsizetype batch = std::min<qsizetype>(rounds, RoundsPerFlush);
        Lanes lfs{};
        for (qsizetype round = 0; round < batch; ++round, p += Width)
            lfs -= load(p) == lf;
        rounds -= batch;
        total += sum(lfs);
    }
    for (; p < end; ++p)
        total += *p == '\n' ? 1 : 0;
    return total;
}

} // namespace LineEnds

void LineEndCounter::add(QByteArrayView piece)
{
    if (piece.isEmpty())
        return;
    const LineEndCounts counts = countAll(piece);
    m_counts.cr += counts.cr;
    m_counts.lf += counts.lf;
    m_counts.crLf += counts.crLf + (m_any && m_last == '\r' && piece.front() == '\n' ? 1 : 0);
    const bool frontIsBreak = piece.front() == '\r' || piece.front() == '\n';
    m_counts.lfBeforeLineEnd += counts.lfBeforeLineEnd + (m_any && m_last == '\n' && frontIsBreak ? 1 : 0);
    m_any = true;
    m_last = piece.back();
}

qsizetype LineEndCounter::bufferLines() const
{
    const bool lastLineOpen = m_any && m_last != '\r' && m_last != '\n';
    return m_counts.cr + m_counts.lf - m_counts.crLf + (lastLineOpen ? 1 : 0);
}
