#include "search/TextFinder.h"

TextFinder::TextFinder(const QByteArray &haystack, const QByteArray &text)
    : m_haystack(haystack), m_matcher(text), m_length(text.size())
{
    if (!text.isEmpty() && !text.contains('\r') && !text.contains('\n'))
        m_next = m_matcher.indexIn(m_haystack.constData(), m_haystack.size(), 0);
}

bool TextFinder::within(qsizetype from, qsizetype to)
{
    if (m_next >= 0 && m_next < from)
        m_next = m_matcher.indexIn(m_haystack.constData(), m_haystack.size(), from);
    return m_next >= 0 && m_next + m_length <= to;
}
