/*
 * Serves lines from a buffer whose unread bytes start at m_pos. When they hold no LF, fill() drops
 * the bytes already read, appends up to 64 KiB and reports whether it got any. The returned view
 * points into that buffer, or into m_scratch when a stray CR had to be dropped.
 */
#include "disk/WalkReader.h"

#include <cstring>

namespace
{
constexpr qsizetype ChunkSize = 1 << 16;
}

WalkReader::WalkReader(const QByteArray &path) : m_file(path) {}

bool WalkReader::fill()
{
    if (m_eof)
        return false;
    if (m_pos > 0) {
        m_buffer.remove(0, m_pos);
        m_pos = 0;
    }
    const qsizetype old = m_buffer.size();
    m_buffer.resize(old + ChunkSize);
    const qint64 got = m_file.read(m_buffer.data() + old, ChunkSize);
    m_buffer.resize(old + got);
    if (got == 0)
        m_eof = true;
    return got > 0;
}

bool WalkReader::atEnd()
{
    while (m_pos >= m_buffer.size()) {
        if (!fill())
            return true;
    }
    return false;
}

QByteArrayView WalkReader::readLine()
{
    if (atEnd())
        return {};
    qsizetype scanned = m_pos;
    const char *lf = nullptr;
    for (;;) {
        lf = static_cast<const char *>(
            std::memchr(m_buffer.constData() + scanned, '\n', m_buffer.size() - scanned));
        if (lf)
            break;
        const qsizetype done = m_buffer.size() - m_pos;
        if (!fill())
            break;
        // fill() moves the unread bytes to the front and sets m_pos to 0, so the offset is
        // rebuilt: with m_pos 100 and 50 bytes searched, the search goes on at 50.
        scanned = m_pos + done;
    }
    const qsizetype end = lf ? lf - m_buffer.constData() : m_buffer.size();
    QByteArrayView raw(m_buffer.constData() + m_pos, end - m_pos);
    m_pos = lf ? end + 1 : end;
    if (lf && raw.endsWith('\r'))
        raw.chop(1);
    if (!raw.contains('\r'))
        return raw;
    m_scratch.clear();
    m_scratch.reserve(raw.size());
    for (const char c : raw) {
        if (c != '\r')
            m_scratch.append(c);
    }
    return m_scratch;
}
