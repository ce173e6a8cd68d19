#include "browse/ItemEntries.h"

#include <utility>

void ItemEntries::reserve(qsizetype count)
{
    m_entries.reserve(size_t(count));
    m_lastFlags.reserve(count);
}

void ItemEntries::add(QByteArray name)
{
    m_entries.push_back({std::move(name), false});
    m_lastFlagRead = false;
}

void ItemEntries::setLastFlag(bool checked)
{
    m_lastFlags.insert(QByteArrayView(m_entries.back().text), checked);
    m_lastFlagRead = true;
}

std::vector<SortedListModel::Entry> ItemEntries::take()
{
    // An entry whose flag could not be read keeps its empty box while its equals keep theirs.
    const size_t flagged = m_entries.size() - (m_lastFlagRead ? 0 : 1);
    for (size_t i = 0; i < flagged; ++i)
        m_entries[i].checked = m_lastFlags.value(QByteArrayView(m_entries[i].text));
    m_lastFlags.clear();
    m_lastFlagRead = true;
    return std::exchange(m_entries, {});
}
