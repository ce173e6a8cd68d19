#include "format/LineBuffer.h"

#include "format/LineEnds.h"

#include <cstring>

namespace
{

const QByteArray CrLf = QByteArrayLiteral("\r\n");

} // namespace

void LineBuffer::clear()
{
    m_text.clear();
    m_starts = {};
}

void LineBuffer::setText(const QByteArray &text)
{
    m_text = text;
    m_starts.clear();
    LineEndCounter counter;
    counter.add(m_text);
    m_starts.reserve(size_t(counter.bufferLines()));
    // A lone CR is rare: only a text holding one has its lines searched for it.
    const bool anyLoneCr = counter.counts().cr != counter.counts().crLf;
    const char *data = m_text.constData();
    const char *end = data + m_text.size();
    const char *start = data;
    while (start < end) {
        const char *lf = static_cast<const char *>(std::memchr(start, '\n', size_t(end - start)));
        const char *stop = lf ? lf : end;
        for (const char *cr;
             anyLoneCr && (cr = static_cast<const char *>(std::memchr(start, '\r', size_t(stop - start))));) {
            if (cr + 1 == lf)
                break;
            m_starts.push_back(start - data);
            start = cr + 1;
        }
        if (!lf) {
            if (start < end)
                m_starts.push_back(start - data);
            break;
        }
        m_starts.push_back(start - data);
        start = lf + 1;
    }
}

LineBuffer::Span LineBuffer::span(qsizetype index) const
{
    const qsizetype start = m_starts[size_t(index)];
    const qsizetype end = index + 1 < count() ? m_starts[size_t(index) + 1] : m_text.size();
    qsizetype breakLength = 0;
    if (end > start && m_text[end - 1] == '\n')
        breakLength = end - 1 > start && m_text[end - 2] == '\r' ? 2 : 1;
    else if (end > start && m_text[end - 1] == '\r')
        breakLength = 1;
    return {start, end - start - breakLength, breakLength};
}

QByteArrayView LineBuffer::line(qsizetype index) const
{
    if (index < 0 || index >= count())
        return {};
    const Span s = span(index);
    return QByteArrayView(m_text.constData() + s.start, s.length);
}

void LineBuffer::append(QByteArrayView line)
{
    // A walk reads a last lone CR as part of the last line, so what follows it would join that
    // line there: the CR becomes a CR LF, which ends the same line for both.
    if (m_text.endsWith('\r'))
        m_text.append('\n');
    if (endsWithLineEnd()) {
        m_starts.push_back(m_text.size());
        m_text.append(line).append(CrLf);
    } else {
        // Joined to a last line that has no line end; the text then still ends without one.
        m_text.append(CrLf);
        m_starts.push_back(m_text.size());
        m_text.append(line);
    }
}

qsizetype LineBuffer::countLines(std::initializer_list<QByteArrayView> pieces)
{
    LineEndCounter counter;
    for (const QByteArrayView piece : pieces)
        counter.add(piece);
    return counter.bufferLines();
}
