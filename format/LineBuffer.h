#pragma once

#include <initializer_list>
#include <QByteArray>

// A file held whole as lines, added to in memory and written back whole. CR LF, a lone CR and a lone
// LF each end a line; the lines already there are written back byte for byte and a file without a
// final line end keeps lacking one. Lines given to it hold no CR or LF. The records the person sees
// are rewritten on the walk's lines instead (RecordRewrite).
class LineBuffer
{
public:
    void setText(const QByteArray &text);

    const QByteArray &text() const { return m_text; }
    qsizetype count() const { return m_count; }

    // A last line without a line end is joined by CR LF, and the text then still ends without one;
    // a lone CR ending the text becomes a CR LF first.
    void append(QByteArrayView line);

    // The number of lines a buffer would hold for the pieces end to end, counted without keeping them.
    static qsizetype countLines(std::initializer_list<QByteArrayView> pieces);

private:
    bool endsWithLineEnd() const
    {
        return m_text.isEmpty() || m_text.endsWith('\r') || m_text.endsWith('\n');
    }

    QByteArray m_text;
    qsizetype m_count = 0;
};
