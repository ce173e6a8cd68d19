#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// A file held whole as lines, changed in memory and written back whole. CR LF, a lone CR and a lone
// LF each end a line; every line keeps its own line end, so lines nobody touched are written back
// byte for byte and a file without a final line end keeps lacking one. An edit changes only the
// lines it names, and the text always reads back as the buffer's lines: a lone CR that an edit
// brings right before an LF is written as CR LF. Lines given to it hold no CR or LF.
class LineBuffer
{
public:
    void clear();
    // Throws KwibError "Cannot open file %s".
    void load(const QByteArray &path);
    // The bytes load() would take, for a reader that works on the text itself.
    // Throws KwibError "Cannot open file %s".
    static QByteArray readFile(const QByteArray &path);
    void setText(const QByteArray &text);
    // Replaces the file through a temporary file, so a failed save leaves the old one whole.
    // Throws KwibError "Cannot create file %s".
    void save(const QByteArray &path) const;

    const QByteArray &text() const { return m_text; }
    qsizetype count() const { return qsizetype(m_starts.size()); }
    // Empty past the last line.
    QByteArrayView line(qsizetype index) const;

    // A last line without a line end is joined by CR LF, and the text then still ends without one;
    // a lone CR ending the text becomes a CR LF first.
    void append(QByteArrayView line);
    // Past the last line: nothing.
    void remove(qsizetype index);
    // Takes out the lines from index on, at most count of them, in one cut: the lines around them
    // keep their bytes unless the cut brings a lone CR before an LF.
    void removeLines(qsizetype index, qsizetype count);
    // Just past the last line it appends, without a line end, when the text ends with one;
    // anywhere further it does nothing. Emptying a last line that no line end follows takes it
    // out, since nothing could tell it from the end of the text.
    void replace(qsizetype index, QByteArrayView line);

    // The number of lines a buffer would hold for this file, read without keeping it.
    // Throws KwibError "Cannot open file %s".
    static qsizetype countFileLines(const QByteArray &path);

private:
    struct Span {
        qsizetype start;
        qsizetype length;
        qsizetype breakLength;
    };

    // Only where each line starts is kept: a line runs up to the next one's start, and what ends it
    // is the CR and LF bytes at the end of that stretch, since no line holds one.
    Span span(qsizetype index) const;
    bool endsWithLineEnd() const
    {
        return m_text.isEmpty() || m_text.endsWith('\r') || m_text.endsWith('\n');
    }
    void splice(qsizetype from, qsizetype removed, QByteArrayView inserted, size_t firstShifted);

    QByteArray m_text;
    std::vector<qsizetype> m_starts;
};
