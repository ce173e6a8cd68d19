/*
 * Fills pages with rows by height alone, painting nothing, and notes a start each time a page is
 * full.
 */
#include "table/PrintedPages.h"

#include "table/PrintedSheet.h"
#include "table/TablePrinting.h"

#include <algorithm>

std::vector<PageStart> printedPageStarts(const PrintedTable &table, const PrintedSheet &sheet)
{
    std::vector<PageStart> starts{PageStart{}};
    const qreal pageHeight = sheet.bodyHeight();
    qreal used = 0;
    const auto startPage = [&](qsizetype row, int line) {
        starts.push_back({row, line});
        used = 0;
    };
    for (qsizetype row = 0; row < table.rowCount; ++row) {
        const int lines = sheet.lineCount(table.rowAt(row));
        const qreal height = sheet.rowHeight(lines);
        // A row taller than a whole page is not moved; it begins in the space left and is split
        // below.
        if (used > 0 && used + height > pageHeight && height <= pageHeight)
            startPage(row, 0);
        int line = 0;
        for (;;) {
            // On a page too short for even one line, one goes on each, so printing always ends.
            const int fitting = std::max(sheet.linesFitting(pageHeight - used), used > 0 ? 0 : 1);
            if (lines - line <= fitting) {
                used += sheet.rowHeight(lines - line);
                break;
            }
            line += fitting;
            startPage(row, line);
        }
    }
    return starts;
}
