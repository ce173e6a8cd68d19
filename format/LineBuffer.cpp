#include "format/LineBuffer.h"

#include "format/LineEnds.h"

namespace
{

const QByteArray CrLf = QByteArrayLiteral("\r\n");

} // namespace

void LineBuffer::setText(const QByteArray &text)
{
    m_text = text;
    m_count = countLines({m_text});
}

void LineBuffer::append(QByteArrayView line)
{
    // A walk reads a last lone CR as part of the last line, so what follows it would join that
    // line there: the CR becomes a CR LF, which ends the same line for both.
    if (m_text.endsWith('\r'))
        m_text.append('\n');
    // Either way the buffer holds one line more: a last line without a line end was counted already.
    if (endsWithLineEnd())
        m_text.append(line).append(CrLf);
    else
        m_text.append(CrLf).append(line);
    ++m_count;
}

qsizetype LineBuffer::countLines(std::initializer_list<QByteArrayView> pieces)
{
    LineEndCounter counter;
    for (const QByteArrayView piece : pieces)
        counter.add(piece);
    return counter.bufferLines();
}
