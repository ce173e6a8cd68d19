#pragma once

#include "table/ShownRow.h"

#include <array>
#include <functional>
#include <memory>
#include <QAbstractTableModel>
#include <QString>
#include <vector>

class CategoryRows;

// The table of a category: a row for each record, the columns "Nazwa", "Zaznaczona" (the check
// mark) and "Opis 1" to "Opis 4". It shows its rows in the order of the column last sorted by,
// "Nazwa" ascending at first, as the item list does, and of them only those the filter matched,
// if it matched any. Texts are cut as the lists cut them; they are read from the file's bytes only
// for the rows a view asks for.
class CategoryTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { NameColumn, CheckedColumn, Description1Column, ColumnCount = Description1Column + 4 };

    explicit CategoryTableModel(QObject *parent = nullptr);
    ~CategoryTableModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Stable: rows equal in the column keep the order they were shown in.
    void sort(int column, Qt::SortOrder order) override;

    // Shows these rows, all of them, in the order the table opens in: "Nazwa" ascending, equal
    // names in file order.
    void open(std::shared_ptr<const CategoryRows> rows);
    // The same category read again: all its rows, in the order of the column last sorted by.
    void replaceRows(std::shared_ptr<const CategoryRows> rows);
    // Shows nothing and lets go of the rows.
    void close();
    const std::shared_ptr<const CategoryRows> &rows() const { return m_rows; }
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    // Shows only the rows matched holds, one flag a row in file order, in the order shown.
    void showMatching(std::vector<bool> matched);
    void showAll();

    qsizetype shownCount() const { return qsizetype(shown().size()); }
    qsizetype totalCount() const;
    // "Wierszy: <shown> z <all>".
    QString countText() const;
    // The row in file order that a shown row is.
    qsizetype fileRow(int shownRow) const { return qsizetype(shown()[size_t(shownRow)]); }
    // The name of a shown row, as stored.
    QByteArray itemName(int shownRow) const;
    // A shown row with its texts whole.
    ShownRow shownRow(int row) const;

private:
    const std::vector<quint32> &shown() const { return m_filtered ? m_shown : m_order; }
    void showSorted(std::shared_ptr<const CategoryRows> rows, int column, Qt::SortOrder order);
    void reorder(std::vector<quint32> order);

    std::shared_ptr<const CategoryRows> m_rows;
    // Every row in the order shown.
    std::vector<quint32> m_order;
    // The rows of m_order the filter matched, when one is applied.
    std::vector<quint32> m_shown;
    std::vector<bool> m_matched;
    bool m_filtered = false;
    int m_sortColumn = NameColumn;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
