#include "search/CollectionResults.h"

#include "storage/CategoryPaths.h"
#include "storage/ShownText.h"

QString resultText(const CollectionHit &hit)
{
    QString text = QStringLiteral("%1 (%2)").arg(
        ShownText::fromCp1250(hit.itemName), ShownText::fromText(CategoryPaths::nameOf(hit.categoryFile)));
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
    m_hits.clear();
    m_categories.clear();
    endResetModel();
}

void CollectionResults::append(const std::vector<CollectionHit> &hits)
{
    if (hits.empty())
        return;
    const int first = rowCount();
    beginInsertRows({}, first, first + int(hits.size()) - 1);
    m_hits.insert(m_hits.end(), hits.begin(), hits.end());
    // Hits come category after category, so a category is looked up only where the next one starts.
    const QByteArray *last = nullptr;
    for (const CollectionHit &hit : hits) {
        if (!last || hit.categoryFile != *last)
            m_categories.insert(hit.categoryFile);
        last = &hit.categoryFile;
    }
    endInsertRows();
}
