#pragma once

#include <QString>

// The rows "op=search-all" and "op=search-all-first": items spread evenly over 20 categories and
// searched all at once for a word one record in a hundred holds, until the last result and until
// the first one reached the window's thread. The floor reads every file once and finds the lowered
// word in it; the first result's floor does that for the first file alone.
namespace CollectionTimings
{

// Writes the categories under root and prints both rows; ends the program when the search fails.
void report(const QString &root, int items, int runs);

} // namespace CollectionTimings
