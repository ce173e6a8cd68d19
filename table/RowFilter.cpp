#include "table/RowFilter.h"

#include "format/Cp1250.h"
#include "format/LowerCase.h"
#include "format/RecordMatch.h"
#include "format/TextFinder.h"
#include "table/CategoryRows.h"

#include <algorithm>

namespace RowFilter
{

std::optional<std::vector<bool>> matchingRows(const CategoryRows &rows, const QString &text,
                                              const std::function<bool()> &stopped, qsizetype piece)
{
    const TextFinder finder = TextFinder::ignoringCase(Cp1250::encode(LowerCase::lowered(text)));
    std::vector<bool> matched(size_t(rows.count()), false);
    const QByteArrayView bytes = rows.walkedText().first(rows.end());
    // The finder runs through the bytes many at a time and stops only where a line holds the text;
    // only that line's record is then looked at text by text.
    qsizetype from = 0;
    while (from < bytes.size()) {
        if (stopped && stopped())
            return std::nullopt;
        const qsizetype pieceEnd = std::min(bytes.size(), from + piece);
        // A text starting in this piece may end in the next one.
        const qsizetype searchEnd =
            std::min(bytes.size(), pieceEnd + std::max<qsizetype>(finder.length() - 1, 0));
        const qsizetype found = finder.find(bytes.first(searchEnd), from);
        if (found < 0 || found >= pieceEnd) {
            from = pieceEnd;
            continue;
        }
        const qsizetype row = rows.rowAt(found);
        if (matchingText(rows.record(row), finder) >= 0)
            matched[size_t(row)] = true;
        from = row + 1 < rows.count() ? rows.start(row + 1) : bytes.size();
    }
    return matched;
}

} // namespace RowFilter
