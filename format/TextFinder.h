#pragma once

#include <array>
#include <QByteArray>
#include <QByteArrayMatcher>

// Finds a text in a file's bytes, in the bytes' own letter case or in any: ignoring case compares
// each byte as it would be lowered, so the bytes searched are never copied to be lowered. Empty
// text, or text holding a CR or LF, is never found: no line holds one.
class TextFinder
{
public:
    static TextFinder matchingCase(const QByteArray &text);
    // The text is given lowered.
    static TextFinder ignoringCase(const QByteArray &loweredText);

    qsizetype length() const { return m_length; }
    // Where the text next starts at or after from, wholly inside haystack; -1 when nowhere.
    qsizetype find(QByteArrayView haystack, qsizetype from) const;

private:
    enum class LetterCase { Matched, Ignored };
    TextFinder(const QByteArray &text, LetterCase letterCase);

    qsizetype findIgnoringCase(QByteArrayView haystack, qsizetype from) const;
    bool startsAt(const unsigned char *bytes, qsizetype at) const;

    QByteArrayMatcher m_matcher;
    QByteArray m_text;
    qsizetype m_length;
    bool m_findable;
    bool m_ignoreCase;
    std::array<unsigned char, 256> m_lower{};
    // The bytes that are the text's first byte when lowered: its small letter and its capital, or
    // the same byte twice.
    std::array<unsigned char, 2> m_first{};
};
