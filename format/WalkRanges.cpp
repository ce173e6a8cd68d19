/*
 * Finds a record's three lines by byte offset without changing the bytes: each line's end is the
 * next line's start, and text is copied only when stray CRs must be dropped from it.
 */
#include "format/WalkRanges.h"

#include <cstring>

namespace WalkRanges
{

WalkLineRange lineAt(QByteArrayView bytes, qsizetype start)
{
    const qsizetype size = bytes.size();
    if (start >= size)
        return {size, size, size};
    const void *found = std::memchr(bytes.data() + start, '\n', size_t(size - start));
    if (!found)
        return {start, size, size};
    const qsizetype lf = static_cast<const char *>(found) - bytes.data();
    // In "ab\r\n" read from 0 the LF is at 3, so the text ends at 2 and the line at 4.
    const qsizetype textEnd = lf > start && bytes[lf - 1] == '\r' ? lf - 1 : lf;
    return {start, textEnd, lf + 1};
}

WalkRecordRanges recordAt(QByteArrayView bytes, qsizetype start)
{
    WalkRecordRanges record;
    for (WalkLineRange &line : record) {
        line = lineAt(bytes, start);
        start = line.end;
    }
    return record;
}

QByteArrayView text(QByteArrayView bytes, const WalkLineRange &line, QByteArray &scratch)
{
    const QByteArrayView raw = bytes.sliced(line.start, line.textEnd - line.start);
    if (!raw.contains('\r'))
        return raw;
    scratch.clear();
    for (const char c : raw) {
        if (c != '\r')
            scratch.append(c);
    }
    return scratch;
}

} // namespace WalkRanges
