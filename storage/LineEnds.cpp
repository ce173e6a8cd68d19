#include "storage/LineEnds.h"

#include <algorithm>
#include <cstring>

namespace
{

// Thirty-two lanes: two steps where only the baseline vector unit is there, one with AVX2, which
// the clones below pick at run time.
using Lanes = signed char __attribute__((vector_size(32)));
constexpr qsizetype Width = sizeof(Lanes);
// A lane counts up to 255 before it has to be emptied into the totals.
constexpr qsizetype RoundsPerFlush = 255;

#if defined(__x86_64__) && !defined(__clang__)
#define KWIB_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define KWIB_VECTOR_CLONES
#endif

// Lanes are copied in and out through memory, so no function takes or returns a vector whose
// passing would depend on the clone.
qsizetype sum(const signed char (&counters)[Width])
{
    qsizetype total = 0;
    for (const signed char counter : counters)
        total += static_cast<unsigned char>(counter);
    return total;
}

void addLanes(qsizetype &total, const Lanes &counters)
{
    signed char lanes[Width];
    std::memcpy(lanes, &counters, sizeof lanes);
    total += sum(lanes);
}

KWIB_VECTOR_CLONES LineEndCounts countAll(QByteArrayView text)
{
    LineEndCounts counts;
    const char *p = text.data();
    const char *end = p + text.size();
    const Lanes cr = Lanes{} + '\r';
    const Lanes lf = Lanes{} + '\n';
    // Each round also looks at the byte after its own, so it needs one more.
    for (qsizetype rounds = (end - p - 1) / Width; rounds > 0;) {
        const qsizetype batch = std::min(rounds, RoundsPerFlush);
        Lanes crs{}, lfs{}, crLfs{}, lfsBefore{};
        for (qsizetype round = 0; round < batch; ++round, p += Width) {
            Lanes here, next;
            std::memcpy(&here, p, Width);
            std::memcpy(&next, p + 1, Width);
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
        addLanes(counts.cr, crs);
        addLanes(counts.lf, lfs);
        addLanes(counts.crLf, crLfs);
        addLanes(counts.lfBeforeLineEnd, lfsBefore);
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
