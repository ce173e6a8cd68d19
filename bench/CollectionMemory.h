#pragma once

#include <QString>
#include <QStringList>

// The row "op=search-all-memory": items spread evenly over 100 categories, about 1 GB in all by
// default, searched all at once for a word every record holds, so the search finds every item.
// Each search runs in a child process that does nothing else, as the window takes the results in:
// ms is its peak memory in MB above what it held before the search, floor_ms the largest category
// file in MB plus 64 MB, ratio the one over the other. last_ms is the time until the last result
// reached the child's main thread, last_floor_ms that of reading every file once and counting the
// lowered word in it, last_ratio the one over the other; longest_step_ms is the longest the main
// thread spent taking in one report of the search, and longest_step_cpu_ms the processor time of
// the costliest one, which waiting for a busy processor does not add to. The memory and the steps
// are the highest of the runs, the times their medians.
namespace CollectionMemory
{

// How many items make about 1 GB of categories.
int itemsInOneGigabyte();

bool isChildCall(const QStringList &arguments);
// The child's side: searches the categories in the directory the arguments name and prints its
// peak and its memory before the search in kilobytes, the time to the last result and the longest
// step, in time and in processor time, in milliseconds, and how many items were found.
int runChild(const QStringList &arguments);

// Writes the categories under root, prints the row and removes them again; ends the program when
// the search fails.
void report(const QString &root, int items, int runs);

} // namespace CollectionMemory
