#pragma once

#include <QByteArray>
#include <QByteArrayMatcher>

// Finds a text in a file's bytes. Empty text, or text holding a CR or LF, is never found: no line
// holds one.
class TextFinder
{
public:
    explicit TextFinder(const QByteArray &text);

    qsizetype length() const { return m_length; }
    // Where the text next starts at or after from, wholly inside haystack; -1 when nowhere.
    qsizetype find(QByteArrayView haystack, qsizetype from) const;

private:
    QByteArrayMatcher m_matcher;
    qsizetype m_length;
    bool m_findable;
};
