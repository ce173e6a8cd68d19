#pragma once

#include "search/CollectionHit.h"

#include <QAbstractListModel>
#include <vector>

// The items a search of the whole collection found, in the order they came: each shown as its name
// and its category, and the description that holds the text where the name does not. Only the
// first items are kept; the others are counted.
class CollectionResults : public QAbstractListModel
{
    Q_OBJECT
public:
    // The most items kept, and what a search is asked to report whole.
    static constexpr qsizetype Capacity = 10'000;

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    const CollectionHit &hit(int row) const { return m_hits[size_t(row)]; }
    // Every item found, kept or not.
    qsizetype count() const { return m_count; }
    // How many categories the items come from.
    qsizetype categories() const { return m_categories; }

    // Lets go of everything held.
    void clear();
    // Keeps the category's items while there is room, and counts them all. When the room cannot
    // be had, throws std::bad_alloc with nothing changed.
    void append(const CategoryFinds &finds);

private:
    std::vector<CollectionHit> m_hits;
    qsizetype m_count = 0;
    qsizetype m_categories = 0;
};

// "<name> (<category>)", and ": <description>" after it where a description holds the text; each
// text cut as the lists cut it.
QString resultText(const CollectionHit &hit);
