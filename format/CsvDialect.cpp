/*
 * Guesses how a CSV file is to be read: where its text starts, its encoding and its field
 * separator. A byte order mark or valid UTF-8 settles the encoding, with Windows-1250 as the
 * fallback. The separator comes from a sample of rows: each candidate is counted per row outside
 * quotes, and the one whose count repeats over the most rows wins.
 */
#include "format/CsvDialect.h"

#include <array>
#include <map>
#include <vector>

namespace
{

// Enough rows to see the separator through a few texts that hold another candidate.
constexpr int kSampledRows = 50;
constexpr std::array<char, 3> kSeparators{',', ';', '\t'};

struct SeparatorScore {
    qsizetype rows = 0;
    qsizetype count = 0;

    // Agreement between rows counts first; the number of separators only breaks a tie.
    bool beats(const SeparatorScore &other) const
    {
        return rows != other.rows ? rows > other.rows : count > other.count;
    }
};

// How many rows the commonest non-zero count of separators splits into that many fields.
SeparatorScore scoreOf(const std::vector<qsizetype> &countsOfRows)
{
    // Counts of 2, 2, 3 and 0 score two rows with count 2; the row without the separator is left
    // out.
    std::map<qsizetype, qsizetype> rowsOfCount;
    for (const qsizetype count : countsOfRows) {
        if (count > 0)
            ++rowsOfCount[count];
    }
    SeparatorScore best;
    for (const auto &[count, rows] : rowsOfCount) {
        const SeparatorScore score{rows, count};
        if (score.beats(best))
            best = score;
    }
    return best;
}

char separatorOf(QByteArrayView bytes)
{
    std::array<std::vector<qsizetype>, kSeparators.size()> counts;
    std::array<qsizetype, kSeparators.size()> inRow{};
    bool inQuotes = false;
    bool rowHoldsText = false;
    int rows = 0;
    const auto endRow = [&] {
        if (rowHoldsText) {
            for (size_t s = 0; s < kSeparators.size(); ++s)
                counts[s].push_back(inRow[s]);
            ++rows;
        }
        inRow.fill(0);
        rowHoldsText = false;
    };
    // Quotes are only toggled, wherever they stand: a guess needs no more, and a quote inside an
    // unquoted field is rare.
    for (qsizetype i = 0; i < bytes.size() && rows < kSampledRows; ++i) {
        const char c = bytes[i];
        if (c == '"')
            inQuotes = !inQuotes;
        // Separators and line breaks inside quotes belong to a field, so they neither count nor
        // end the row.
        if (inQuotes) {
            rowHoldsText = true;
            continue;
        }
        // A CR LF ends the row twice, but the second call finds no text and records nothing, as
        // for a blank line.
        if (c == '\r' || c == '\n') {
            endRow();
            continue;
        }
        rowHoldsText = true;
        for (size_t s = 0; s < kSeparators.size(); ++s)
            inRow[s] += c == kSeparators[s] ? 1 : 0;
    }
    // Takes in a last row without a line end; when the sample was full, it adds nothing.
    endRow();

    char separator = kSeparators[0];
    SeparatorScore best;
    for (size_t s = 0; s < kSeparators.size(); ++s) {
        const SeparatorScore score = scoreOf(counts[s]);
        // Only a strictly better score replaces the earlier candidate, so a tie goes to the one
        // listed first, and a file with no separator gets the comma.
        if (score.beats(best)) {
            best = score;
            separator = kSeparators[s];
        }
    }
    return separator;
}

const QByteArrayView kUtf8ByteOrderMark("\xEF\xBB\xBF");

} // namespace

CsvDialect CsvDialect::of(QByteArrayView bytes)
{
    CsvDialect dialect;
    if (bytes.startsWith(kUtf8ByteOrderMark)) {
        dialect.start = kUtf8ByteOrderMark.size();
        dialect.encoding = Encoding::Utf8;
    } else {
        // Plain ASCII and empty input count as UTF-8.
        dialect.encoding = bytes.isValidUtf8() ? Encoding::Utf8 : Encoding::Cp1250;
    }
    dialect.separator = separatorOf(bytes.sliced(dialect.start));
    return dialect;
}
