/*
 * Copies bytes only when it must: a search by memchr looks for the first stray CR, and from there
 * on the rest is kept byte by byte.
 */
#include "search/WalkedBytes.h"

#include <cstring>

namespace
{

const char *findCr(const char *from, const char *end)
{
    return static_cast<const char *>(std::memchr(from, '\r', size_t(end - from)));
}

bool isStray(const char *cr, const char *end)
{
    // A CR that is the last byte is stray too; testing that first keeps cr[1] from being read at
    // end.
    return cr + 1 == end || cr[1] != '\n';
}

} // namespace

QByteArray withoutStrayCr(QByteArray bytes)
{
    const char *begin = bytes.constData();
    const char *end = begin + bytes.size();
    const char *cr = findCr(begin, end);
    while (cr && !isStray(cr, end))
        cr = findCr(cr + 1, end);
    // Files written by the program hold none, so they are returned untouched.
    if (!cr)
        return bytes;
    QByteArray kept;
    kept.reserve(bytes.size());
    kept.append(begin, cr - begin);
    for (const char *p = cr; p < end; ++p) {
        if (*p != '\r' || !isStray(p, end))
            kept.append(*p);
    }
    return kept;
}
