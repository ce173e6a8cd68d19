#pragma once

#include <QByteArrayView>

// How many line-end bytes a text holds, and where they pair up.
struct LineEndCounts {
    qsizetype cr = 0;
    qsizetype lf = 0;
    // CRs with an LF right after them.
    qsizetype crLf = 0;
    // LFs with a CR or an LF right after them: each starts a line that is empty or holds a lone CR.
    qsizetype lfBeforeLineEnd = 0;
};

// Counts text given in pieces as if it were given whole, so a file can be counted piece by piece
// while it is searched. Whole category files are counted on every search; the counter takes them
// many bytes at a time, where a call per line end would cost more than reading the file.
class LineEndCounter
{
public:
    void add(QByteArrayView piece);
    const LineEndCounts &counts() const { return m_counts; }
    // The lines a line buffer splits the text into: every CR ends one, and so does every LF that
    // does not come right after a CR.
    qsizetype bufferLines() const;

private:
    LineEndCounts m_counts;
    bool m_any = false;
    char m_last = 0;
};
