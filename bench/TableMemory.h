#pragma once

#include <QString>

// The row "op=table-memory": the peak memory of a child process that opens the category as a table
// in the table's window and paints it, above that of a child that does the same with an empty
// category, in MB, against the file's size. Measured in child processes, as peak memory is a
// high-water mark of the whole process.
namespace TableMemory
{

// The child is told apart before any application object exists: it makes its own.
bool isChildCall(int argc, char **argv);
// Opens the table of the category the arguments name and prints its peak resident memory and what
// it holds once painted, in kilobytes.
int runChild(int argc, char **argv);

// Prints the row; held_mb is what the child with the table open still holds, above the idle one.
void report(const QString &startDir, const QString &category, const QString &emptyCategory, int items,
            int runs);

} // namespace TableMemory
