#pragma once

#include <QtGlobal>

#include <vector>

class PrintedSheet;
struct PrintedTable;

// Where a page's rows begin: the row, and the first of its lines the page shows, since a row
// taller than a page goes on over the next pages.
struct PageStart {
    qsizetype row = 0;
    int line = 0;
};

// The start of every page, the first at the first row, an empty table still on one page. A row that
// fits on a page is never split: it starts the next page when the rest of this one is too short.
std::vector<PageStart> printedPageStarts(const PrintedTable &table, const PrintedSheet &sheet);
