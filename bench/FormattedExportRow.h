#pragma once

#include "export/FormattedExport.h"

#include <QString>
#include <QStringList>

class Session;

// The row "op=export-formatted" beyond its times: open_ratio is its time over the open's in the
// same run; memory_mb is the peak memory in MB of a child process that does nothing but export the
// category, above that of one exporting an empty category, and memory_ratio that over the file's
// size in MB. Peak resident memory is a high-water mark of the whole process, hence the children.
namespace FormattedExportRow
{

// What the row exports with: the check words and all four descriptions, numbered.
ExportOptions everyOption();

bool isChildCall(const QStringList &arguments);
// The child's side: exports the category the arguments name to the file they name and prints its
// peak resident memory in kilobytes.
int runChild(const QStringList &arguments);

struct Memory {
    double peakAboveIdleMb = 0;
    double fileMb = 0;
};
// Exports the session's category to target in runs children, and an empty category in as many; the
// medians of each kind. Ends the program when a child fails.
Memory measureMemory(const Session &session, const QString &target, int runs);

// Whether the two files hold the same bytes, compared a piece at a time.
bool sameBytes(const QString &a, const QString &b);

void print(int items, double ms, double floorMs, double rssMb, double openMs, const Memory &memory);

} // namespace FormattedExportRow
