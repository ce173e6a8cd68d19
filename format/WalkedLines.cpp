/*
 * Steps through lines by position, searching for one LF at a time, over bytes whose stray CRs are
 * gone. The line end counts tell whether there are CRs to drop, and spare walkStop the walk when
 * no empty line can occur.
 */
#include "format/WalkedLines.h"

#include <cstring>

namespace WalkedLines
{

bool holdsStrayCr(const LineEndCounts &counts)
{
    return counts.cr != counts.crLf;
}

QByteArray withoutStrayCr(QByteArray bytes)
{
    char *out = bytes.data();
    const char *end = out + bytes.size();
    for (const char *p = out; p < end; ++p) {
        // The byte after p is read before it can be overwritten, since out never passes p:
        // "a\rb\r\n" becomes "ab\r\n".
        const bool stray = *p == '\r' && (p + 1 == end || p[1] != '\n');
        if (!stray)
            *out++ = *p;
    }
    bytes.truncate(out - bytes.constData());
    return bytes;
}

QByteArrayView line(QByteArrayView bytes, qsizetype start)
{
    if (start >= bytes.size())
        return {};
    qsizetype end = nextLine(bytes, start);
    if (bytes[end - 1] == '\n')
        --end;
    if (end > start && bytes[end - 1] == '\r')
        --end;
    return bytes.sliced(start, end - start);
}

qsizetype nextLine(QByteArrayView bytes, qsizetype start)
{
    if (start >= bytes.size())
        return bytes.size();
    const void *lf = std::memchr(bytes.data() + start, '\n', size_t(bytes.size() - start));
    return lf ? static_cast<const char *>(lf) - bytes.data() + 1 : bytes.size();
}

qsizetype lineStart(QByteArrayView bytes, qsizetype pos)
{
    // memrchr goes many bytes at a time: a search finding every record comes here for each.
    const void *lf = pos > 0 ? memrchr(bytes.data(), '\n', size_t(pos)) : nullptr;
    return lf ? static_cast<const char *>(lf) - bytes.data() + 1 : 0;
}

Stop walkStop(QByteArrayView bytes, const LineEndCounts &counts)
{
    // Past the end every line reads empty, so a walk that meets no empty line stops there.
    const qsizetype lines = counts.lf + (!bytes.isEmpty() && bytes.back() != '\n' ? 1 : 0);
    // Rounded up, so a record cut short counts too: 4 lines give (4 + 2) / 3 = 2.
    const Stop atEnd{bytes.size(), (lines + 2) / 3};
    if (line(bytes, 0).isEmpty())
        return {0, 0};
    if (counts.lfBeforeLineEnd == 0)
        return atEnd;
    qsizetype index = 0;
    for (qsizetype start = nextLine(bytes, 0); start < bytes.size(); start = nextLine(bytes, start)) {
        // Only an index divisible by 3 is a name line, so empty descriptions are passed over; an
        // empty line at index 6 has two records before it.
        if (++index % 3 == 0 && line(bytes, start).isEmpty())
            return {start, index / 3};
    }
    return atEnd;
}

} // namespace WalkedLines
