#include "format/TextFinder.h"

#include "format/LowerCase.h"

#include <cstring>

namespace
{

using FinderLanes = unsigned char __attribute__((vector_size(16)));
constexpr qsizetype FinderWidth = sizeof(FinderLanes);

} // namespace

TextFinder TextFinder::matchingCase(const QByteArray &text)
{
    return TextFinder(text, LetterCase::Matched);
}

TextFinder TextFinder::ignoringCase(const QByteArray &loweredText)
{
    return TextFinder(loweredText, LetterCase::Ignored);
}

TextFinder::TextFinder(const QByteArray &text, LetterCase letterCase)
    : m_matcher(text), m_text(text), m_length(text.size()),
      m_findable(!text.isEmpty() && !text.contains('\r') && !text.contains('\n')),
      m_ignoreCase(letterCase == LetterCase::Ignored)
{
    int firsts = 0;
    for (int b = 0; b < 256; ++b) {
        m_lower[size_t(b)] = static_cast<unsigned char>(LowerCase::lower(static_cast<char>(b)));
        if (!text.isEmpty() && m_lower[size_t(b)] == static_cast<unsigned char>(text[0]))
            m_first[size_t(qMin(firsts++, 1))] = static_cast<unsigned char>(b);
    }
    // Lower case pairs each small letter with one capital at most.
    Q_ASSERT(firsts <= 2);
    if (firsts == 1)
        m_first[1] = m_first[0];
    // A first byte that is not lower case itself is never the lowering of any.
    m_findable = m_findable && (!m_ignoreCase || firsts > 0);
}

qsizetype TextFinder::find(QByteArrayView haystack, qsizetype from) const
{
    if (!m_findable)
        return -1;
    if (m_ignoreCase)
        return findIgnoringCase(haystack, from);
    return m_matcher.indexIn(haystack.data(), haystack.size(), from);
}

bool TextFinder::startsAt(const unsigned char *bytes, qsizetype at) const
{
    const auto *text = reinterpret_cast<const unsigned char *>(m_text.constData());
    for (qsizetype i = 0; i < m_length; ++i) {
        if (m_lower[bytes[at + i]] != text[i])
            return false;
    }
    return true;
}

// The bytes are looked at a block at a time for the text's first letter in either case, so a search
// finding a text in every record still goes through most of the file many bytes at a time.
qsizetype TextFinder::findIgnoringCase(QByteArrayView haystack, qsizetype from) const
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(haystack.data());
    const qsizetype lastStart = haystack.size() - m_length;
    const FinderLanes small = FinderLanes{} + m_first[0];
    const FinderLanes capital = FinderLanes{} + m_first[1];
    qsizetype at = qMax<qsizetype>(from, 0);
    for (; at + FinderWidth - 1 <= lastStart; at += FinderWidth) {
        FinderLanes block;
        std::memcpy(&block, bytes + at, FinderWidth);
        const auto first = (block == small) | (block == capital);
        quint64 any[2];
        std::memcpy(any, &first, sizeof any);
        if ((any[0] | any[1]) == 0)
            continue;
        for (qsizetype i = at; i < at + FinderWidth; ++i) {
            if (startsAt(bytes, i))
                return i;
        }
    }
    // What is left, and every text shorter than a block, such as most names and descriptions.
    for (; at <= lastStart; ++at) {
        const unsigned char byte = bytes[at];
        if ((byte == m_first[0] || byte == m_first[1]) && startsAt(bytes, at))
            return at;
    }
    return -1;
}
