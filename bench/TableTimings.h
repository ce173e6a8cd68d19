#pragma once

#include <QString>

// The rows of the category as a table, timed in the table's own window on the offscreen platform,
// in a child process of their own as the other windows are: "op=table-open" from the shortcut's
// command to the window painted, and "op=table-sort", sorting by "Opis 2" until the table is
// painted again, each against the open of the same category in the same child; "op=table-filter",
// the filter's text until the rows that hold it are shown and painted, against the floor of the
// search button; "op=csv-export", saving every row as CSV, against reading and writing the file once.
namespace TableTimings
{

// The child is told apart before any application object exists: it makes its own.
bool isChildCall(int argc, char **argv);
int runChild(int argc, char **argv);

// Runs the child on the category of startDir and passes its result lines on.
void report(const QString &startDir, const QString &category, int items, int runs);

} // namespace TableTimings
