#pragma once

#include "storage/LineEnds.h"

#include <QByteArray>
#include <QString>

// A category file read whole and split as every walk splits it: a line ends at an LF, the CR right
// before it is not part of the line, and a CR anywhere else is dropped. Lines are found from
// positions in the text, so a walk can go straight to where something was found.
class WalkedText
{
public:
    explicit WalkedText(const QByteArray &read);
    // Throws KwibError "Cannot open file %s".
    static WalkedText readFile(const QString &path);

    // The number of lines a line buffer would hold for the bytes as read.
    qsizetype bufferLineCount() const { return m_bufferLines; }
    // Only the line ends are left between the lines, so a text holding no CR or LF is only ever
    // found inside one line.
    const QByteArray &bytes() const { return m_bytes; }
    qsizetype size() const { return m_bytes.size(); }

    // The line starting at start, without its line end; empty at or past the end.
    QByteArrayView line(qsizetype start) const;
    // Where the line after the one starting at start begins; size() when none does.
    qsizetype nextLine(qsizetype start) const;
    // Where the line holding pos begins.
    qsizetype lineStart(qsizetype pos) const;
    // The index of the line holding pos. Positions never go back between calls, so all of them
    // together cost one count over the text.
    qsizetype lineIndex(qsizetype pos);

    // Where a whole walk stops: at the first empty line where a name line is due, or at the end.
    struct Stop {
        qsizetype position;
        qsizetype recordsBefore;
    };
    Stop walkStop() const;

private:
    QByteArray m_bytes;
    LineEndCounts m_counts;
    qsizetype m_bufferLines = 0;
    qsizetype m_indexedTo = 0;
    qsizetype m_linesBefore = 0;
};
