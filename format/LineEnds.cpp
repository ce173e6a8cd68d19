#include "format/LineEnds.h"

#include <algorithm>
#include <cstring>

namespace
{

// Sixteen lanes, the baseline vector unit's width, in the vector extension gcc and clang both
// compile: the same code on every compiler and machine. A round takes two blocks side by side, whose
// steps the processor overlaps.
using Lanes = signed char __attribute__((vector_size(16)));
constexpr qsizetype BlockSize = sizeof(Lanes);
constexpr qsizetype Width = 2 * BlockSize;
// A lane counts up to 255, one for each block of a round, before it has to be emptied into the totals.
constexpr qsizetype RoundsPerFlush = 255 / (Width / BlockSize);

// A search finding every record counts a few lanes' worth at a time, so the lanes are added eight at
// once: pairs into 16-bit sums, then those into the top 16 bits.
void addLanes(qsizetype &total, const Lanes &counters)
{
    quint64 words[BlockSize / 8];
    std::memcpy(words, &counters, sizeof words);
    constexpr quint64 LowBytes = 0x00FF00FF00FF00FFULL;
    for (const quint64 word : words) {
        const quint64 pairs = (word & LowBytes) + ((word >> 8) & LowBytes);
        total += qsizetype((pairs * 0x0001000100010001ULL) >> 48);
    }
}

LineEndCounts countAll(QByteArrayView text)
{
    LineEndCounts counts;
    // Each round also looks at the byte after its own. The rounds that have it read the text where
    // it lies; the last round reads a copy of what is left, followed by bytes that end no line.
    const qsizetype inPlace = (text.size() - 1) / Width;
    const qsizetype left = text.size() - inPlace * Width;
    char last[Width + 1] = {};
    std::memcpy(last, text.data() + inPlace * Width, size_t(left));
    const qsizetype rounds = inPlace + 1;
    const Lanes cr = Lanes{} + '\r';
    const Lanes lf = Lanes{} + '\n';
    for (qsizetype done = 0; done < rounds;) {
        const qsizetype batch = std::min(rounds - done, RoundsPerFlush);
        Lanes crs{}, lfs{}, crLfs{}, lfsBefore{};
        for (qsizetype round = 0; round < batch; ++round, ++done) {
            const char *p = done < inPlace ? text.data() + done * Width : last;
            for (qsizetype block = 0; block < Width; block += BlockSize) {
                Lanes here, next;
                std::memcpy(&here, p + block, BlockSize);
                std::memcpy(&next, p + block + 1, BlockSize);
                const Lanes isCr = here == cr;
                const Lanes isLf = here == lf;
                const Lanes nextIsLf = next == lf;
                // A true lane holds -1, so subtracting it counts one.
                crs -= isCr;
                lfs -= isLf;
                crLfs -= isCr & nextIsLf;
                lfsBefore -= isLf & (nextIsLf | (next == cr));
            }
        }
        addLanes(counts.cr, crs);
        addLanes(counts.lf, lfs);
        addLanes(counts.crLf, crLfs);
        addLanes(counts.lfBeforeLineEnd, lfsBefore);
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
