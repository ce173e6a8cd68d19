#pragma once

#include <array>
#include <QByteArray>
#include <QByteArrayView>

// Where a walk line lies in a file's own bytes, so the commands that rewrite a record rewrite the one
// every reader showed. A line starts at the start of the file or right after an LF; its text runs up
// to its line end, an LF or a CR LF, and may hold stray CRs the walk drops. Past the end of the file
// a line is empty and starts, ends its text and ends at the file's size.
struct WalkLineRange {
    qsizetype start = 0;
    // Where the line end begins; the file's size when none follows.
    qsizetype textEnd = 0;
    // Just past the line end.
    qsizetype end = 0;

    bool operator==(const WalkLineRange &other) const
    {
        return start == other.start && textEnd == other.textEnd && end == other.end;
    }
};

// A record's three walk lines.
using WalkRecordRanges = std::array<WalkLineRange, 3>;

namespace WalkRanges
{

// The walk line starting at start.
WalkLineRange lineAt(QByteArrayView bytes, qsizetype start);
// The record whose name line starts at start.
WalkRecordRanges recordAt(QByteArrayView bytes, qsizetype start);
// The line's text as the walk reads it: into bytes, or into scratch when stray CRs are dropped.
QByteArrayView text(QByteArrayView bytes, const WalkLineRange &line, QByteArray &scratch);

} // namespace WalkRanges
