/*
 * Searches one copy of the bytes with a matcher built once, so findFrom can be called again from
 * each hit.
 */
#include "storage/TextFinder.h"

TextFinder::TextFinder(const QByteArray &haystack, const QByteArray &text)
    : m_haystack(haystack), m_matcher(text),
      m_findable(!text.isEmpty() && !text.contains('\r') && !text.contains('\n'))
{
}

qsizetype TextFinder::findFrom(qsizetype from) const
{
    if (!m_findable)
        return -1;
    return m_matcher.indexIn(m_haystack.constData(), m_haystack.size(), from);
}
