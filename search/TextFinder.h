#pragma once

#include <QByteArray>
#include <QByteArrayMatcher>

// Finds a text in a whole file's bytes, asked about ranges that move forward only, so the file is
// scanned about once however many ranges are asked about. Empty text, or text holding a CR or LF,
// is never found: no line holds one.
class TextFinder
{
public:
    TextFinder(const QByteArray &haystack, const QByteArray &text);

    // Whether the text lies wholly in [from, to); from never goes back between calls.
    bool within(qsizetype from, qsizetype to);

private:
    QByteArray m_haystack;
    QByteArrayMatcher m_matcher;
    qsizetype m_length;
    qsizetype m_next = -1;
};
