#pragma once

#include <cstring>
#include <QByteArrayView>

// Where the walk's lines start in a category file's bytes: at the start and right after each LF.
// Inline, as the open and the searches come here for every line or every hit.
namespace LineStarts
{

// Where the line holding pos begins. memrchr goes many bytes at a time: a search finding every
// record comes here for each.
inline qsizetype lineStart(QByteArrayView bytes, qsizetype pos)
{
    const void *lf = pos > 0 ? memrchr(bytes.data(), '\n', size_t(pos)) : nullptr;
    return lf ? static_cast<const char *>(lf) - bytes.data() + 1 : 0;
}

// Just past the LF ending the line that holds pos; the size when none does.
inline qsizetype nextLineStart(QByteArrayView bytes, qsizetype pos)
{
    if (pos >= bytes.size())
        return bytes.size();
    const void *lf = std::memchr(bytes.data() + pos, '\n', size_t(bytes.size() - pos));
    return lf ? static_cast<const char *>(lf) - bytes.data() + 1 : bytes.size();
}

} // namespace LineStarts
