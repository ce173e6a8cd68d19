#pragma once

#include "format/CategoryFile.h"

#include <QByteArray>
#include <QList>

// The walk written plainly, byte by byte, to check the category file reader against: a line runs up
// to an LF, a CR right before the LF belongs to the line end, any other CR is dropped from its text.

inline LineRange plainLineAt(const QByteArray &bytes, qsizetype start)
{
    if (start >= bytes.size())
        return {bytes.size(), bytes.size(), bytes.size()};
    qsizetype lf = start;
    while (lf < bytes.size() && bytes[lf] != '\n')
        ++lf;
    if (lf == bytes.size())
        return {start, lf, lf};
    return {start, lf > start && bytes[lf - 1] == '\r' ? lf - 1 : lf, lf + 1};
}

inline QByteArray plainText(const QByteArray &bytes, const LineRange &line)
{
    QByteArray text = bytes.mid(line.start, line.textEnd - line.start);
    text.removeIf([](char c) { return c == '\r'; });
    return text;
}

// The records a walk takes, three lines at a time up to the first empty name line.
inline QList<RecordRanges> walkedRecords(const QByteArray &bytes)
{
    QList<RecordRanges> records;
    for (qsizetype start = 0;;) {
        RecordRanges record;
        for (LineRange &line : record) {
            line = plainLineAt(bytes, start);
            start = line.end;
        }
        if (plainText(bytes, record[0]).isEmpty())
            return records;
        records.append(record);
    }
}
