#pragma once

#include "storage/SortedListModel.h"

#include <QByteArray>
#include <QHash>
#include <vector>

// A category's entries in file order, where every entry ends up with the flag of the last record of
// its name. The last flag per name is kept in a hash, so a big category is never rescanned per record.
class ItemEntries
{
public:
    void reserve(qsizetype count);
    // Lists a name, not ticked until its own flag is read.
    void add(QByteArray name);
    // The flag of the name added last; it applies to every entry of that name.
    void setLastFlag(bool checked);

    qsizetype count() const { return qsizetype(m_entries.size()); }
    std::vector<SortedListModel::Entry> take();

private:
    std::vector<SortedListModel::Entry> m_entries;
    // Keyed by the entries' own bytes, which stay where they are while the entries are kept.
    QHash<QByteArrayView, bool> m_lastFlags;
    bool m_lastFlagRead = true;
};
