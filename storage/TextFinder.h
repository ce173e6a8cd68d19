#pragma once

#include <QByteArray>
#include <QByteArrayMatcher>

// Finds a text in a whole file's bytes. Empty text, or text holding a CR or LF, is never found: no
// line holds one.
class TextFinder
{
public:
    TextFinder(const QByteArray &haystack, const QByteArray &text);

    // Where the text next starts at or after from; -1 when nowhere.
    qsizetype findFrom(qsizetype from) const;

private:
    QByteArray m_haystack;
    QByteArrayMatcher m_matcher;
    bool m_findable;
};
