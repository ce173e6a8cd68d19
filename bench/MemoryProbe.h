#pragma once

#include <QString>
#include <QStringList>

// Peak resident memory is a high-water mark of the whole process, so it is measured in child
// processes that do nothing else: one opens an empty category (the empty program), the other the
// big one. The difference is what holding the open category costs.
namespace MemoryProbe
{

bool isChildCall(const QStringList &arguments);
// The child's side: opens the category named by the arguments and prints its peak resident
// memory and what it still holds once the open is over, in kilobytes.
int runChild(const QStringList &arguments);

// Prints the line "op=open-memory": ms holds the peak MB above the empty program, floor_ms the
// file's size in MB, ratio the one over the other, rss_mb the peak of the child that opened it; and
// the line "op=open-memory-held", the same for what the child holds once the open is over.
void report(const QString &startDir, const QString &category, const QString &emptyCategory, int items,
            int runs);

} // namespace MemoryProbe
