#pragma once

#include "search/CollectionHit.h"

#include <deque>
#include <QAbstractListModel>
#include <QSet>
#include <vector>

// The items a search of the whole collection found, in the order they came: each shown as its name
// and its category, and the description that holds the text where the name does not.
class CollectionResults : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    const CollectionHit &hit(int row) const { return m_hits[size_t(row)]; }
    qsizetype count() const { return qsizetype(m_hits.size()); }
    // How many categories the items come from.
    qsizetype categories() const { return m_categories.size(); }

    void clear();
    void append(const std::vector<CollectionHit> &hits);

private:
    // Grows without moving what it holds: a search can find a million items.
    std::deque<CollectionHit> m_hits;
    QSet<QByteArray> m_categories;
};

// "<name> (<category>)", and ": <description>" after it where a description holds the text; each
// text cut as the lists cut it.
QString resultText(const CollectionHit &hit);
