/*
 * Prepares the matcher once per text, so repeated finds reuse it.
 */
#include "search/TextFinder.h"

TextFinder::TextFinder(const QByteArray &text)
    : m_matcher(text), m_length(text.size()),
      m_findable(!text.isEmpty() && !text.contains('\r') && !text.contains('\n'))
{
}

qsizetype TextFinder::find(QByteArrayView haystack, qsizetype from) const
{
    // The matcher itself would find an empty text at once.
    if (!m_findable)
        return -1;
    return m_matcher.indexIn(haystack.data(), haystack.size(), from);
}
