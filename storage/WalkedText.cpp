/*
 * Drops stray CRs once, on construction, so that afterwards a line can be cut out by position
 * without copying. A walk starts at 0, reads line(start) and goes on from nextLine(start) until it
 * reaches size(). Only lineIndex changes state after that: it keeps a running count of LFs.
 * walkStop takes the text as records of three lines, the first of them the name line.
 */
#include "storage/WalkedText.h"

#include "storage/ReadWholeFile.h"

#include <cstring>

namespace
{

bool isStrayCr(const char *at, const char *end)
{
    return *at == '\r' && (at + 1 == end || at[1] != '\n');
}

QByteArray withoutStrayCr(const QByteArray &bytes)
{
    const char *end = bytes.constData() + bytes.size();
    QByteArray kept;
    kept.reserve(bytes.size());
    for (const char *p = bytes.constData(); p < end; ++p) {
        if (!isStrayCr(p, end))
            kept.append(*p);
    }
    return kept;
}

LineEndCounter countedWhole(QByteArrayView text)
{
    LineEndCounter counter;
    counter.add(text);
    return counter;
}

} // namespace

WalkedText::WalkedText(const QByteArray &read) : m_bytes(read)
{
    const LineEndCounter counter = countedWhole(read);
    m_counts = counter.counts();
    m_bufferLines = counter.bufferLines();
    // Files the program wrote hold none, and are kept as read.
    if (m_counts.cr != m_counts.crLf) {
        m_bytes = withoutStrayCr(read);
        m_counts = countedWhole(m_bytes).counts();
    }
}

WalkedText WalkedText::readFile(const QString &path)
{
    return WalkedText(readWholeFile(path));
}

QByteArrayView WalkedText::line(qsizetype start) const
{
    if (start >= size())
        return {};
    const qsizetype next = nextLine(start);
    qsizetype end = next;
    if (end > start && m_bytes[end - 1] == '\n')
        --end;
    if (end > start && m_bytes[end - 1] == '\r')
        --end;
    return QByteArrayView(m_bytes).sliced(start, end - start);
}

qsizetype WalkedText::nextLine(qsizetype start) const
{
    if (start >= size())
        return size();
    const void *lf = std::memchr(m_bytes.constData() + start, '\n', size_t(size() - start));
    return lf ? static_cast<const char *>(lf) - m_bytes.constData() + 1 : size();
}

qsizetype WalkedText::lineStart(qsizetype pos) const
{
    // At pos 0 a search from -1 would start at the last byte. On the first line nothing is found,
    // and -1 + 1 gives 0.
    return pos > 0 ? m_bytes.lastIndexOf('\n', pos - 1) + 1 : 0;
}

qsizetype WalkedText::lineIndex(qsizetype pos)
{
    Q_ASSERT(pos >= m_indexedTo);
    m_linesBefore += LineEnds::countLf(QByteArrayView(m_bytes).sliced(m_indexedTo, pos - m_indexedTo));
    m_indexedTo = pos;
    return m_linesBefore;
}

WalkedText::Stop WalkedText::walkStop() const
{
    // Past the end every line reads empty, so a walk that meets no empty line stops there.
    const qsizetype lines = m_counts.lf + (size() > 0 && m_bytes.back() != '\n' ? 1 : 0);
    // A last record cut short still counts: 7 lines give (7 + 2) / 3 = 3 records.
    const Stop atEnd{size(), (lines + 2) / 3};
    if (line(0).isEmpty())
        return {0, 0};
    if (m_counts.lfBeforeLineEnd == 0)
        return atEnd;
    qsizetype index = 0;
    for (qsizetype start = nextLine(0); start < size(); start = nextLine(start)) {
        // Name lines have the indexes 0, 3, 6 and so on; an empty one at 6 has 6 / 3 = 2 records
        // before it.
        if (++index % 3 == 0 && line(start).isEmpty())
            return {start, index / 3};
    }
    return atEnd;
}
