#pragma once

#include "format/LineEnds.h"

#include <QByteArray>

// A category file's bytes split as every walk splits them: a line ends at an LF, the CR right
// before it is not part of the line, and a CR anywhere else is dropped. The functions below take
// bytes with those stray CRs already dropped, where only the line ends stand between the lines, and
// find lines from positions, so a walk can go straight to where something was found.
namespace WalkedLines
{

bool holdsStrayCr(const LineEndCounts &counts);
// Drops them where the bytes lie, so bytes moved in are never copied.
QByteArray withoutStrayCr(QByteArray bytes);

// The line starting at start, without its line end; empty at or past the end.
QByteArrayView line(QByteArrayView bytes, qsizetype start);
// Where the line after the one starting at start begins; the size when none does.
qsizetype nextLine(QByteArrayView bytes, qsizetype start);
// Where the line holding pos begins.
qsizetype lineStart(QByteArrayView bytes, qsizetype pos);

// Where a whole walk stops: at the first empty line where a name line is due, or at the end.
struct Stop {
    qsizetype position;
    qsizetype recordsBefore;
};
Stop walkStop(QByteArrayView bytes, const LineEndCounts &counts);

} // namespace WalkedLines
