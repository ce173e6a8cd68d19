/*
 * Keeps the first hits in one vector and builds a row's text only when the view asks for it.
 * Totals grow with each append even once the vector is full, so rowCount() can stay below count();
 * clear() resets both together.
 */
#include "search/CollectionResults.h"

#include "format/FileNames.h"
#include "lists/ShownText.h"

#include <algorithm>

QString resultText(const CollectionHit &hit)
{
    QString text = QStringLiteral("%1 (%2)").arg(
        ShownText::fromCp1250(hit.itemName), ShownText::fromText(FileNames::categoryName(hit.categoryFile)));
    if (hit.matchedText > 0)
        text += QStringLiteral(": ") + ShownText::fromCp1250(hit.description);
    return text;
}

int CollectionResults::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_hits.size());
}

QVariant CollectionResults::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole)
        return {};
    return resultText(hit(index.row()));
}

void CollectionResults::clear()
{
    beginResetModel();
    // The swap frees the storage itself, which m_hits.clear() would keep allocated.
    std::vector<CollectionHit>().swap(m_hits);
    m_count = 0;
    m_categories = 0;
    endResetModel();
}

void CollectionResults::append(const CategoryFinds &finds)
{
    if (finds.items == 0)
        return;
    // With 9,990 hits held and 25 offered, 10 are kept. The subtraction cannot wrap, as m_hits
    // never grows past Capacity.
    const size_t kept = std::min(finds.hits.size(), size_t(Capacity) - m_hits.size());
    if (kept > 0) {
        // The room comes first, so the model never announces rows it then fails to hold; the copies
        // only share the hits' bytes.
        const size_t rows = m_hits.size() + kept;
        // Doubling spares a reallocation per category: with room for 100, a 101st row reserves
        // 200.
        if (m_hits.capacity() < rows)
            m_hits.reserve(std::min(size_t(Capacity), std::max(rows, 2 * m_hits.capacity())));
        beginInsertRows({}, rowCount(), int(rows) - 1);
        m_hits.insert(m_hits.end(), finds.hits.begin(), finds.hits.begin() + qsizetype(kept));
        endInsertRows();
    }
    m_count += finds.items;
    ++m_categories;
}
