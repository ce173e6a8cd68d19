/*
 * Serves a category's records to Qt views through lists of file row numbers: a shown row is looked
 * up in the sorted order, or in its filtered part while a filter is on, and its text is then read
 * from the shared rows. Opening, replacing and closing go through one reset that also drops the
 * filter, while sorting keeps the filter and moves the persistent indexes along. The filtered list
 * is derived from the full order and the matched flags, so it has to be rebuilt whenever either
 * changes.
 */
#include "table/CategoryTableModel.h"

#include "format/Cp1250.h"
#include "lists/ShownText.h"
#include "table/CategoryRows.h"
#include "table/RowOrder.h"

#include <algorithm>

namespace
{

const char *const columnCaptions[] = {"Nazwa", "Zaznaczona", "Opis 1", "Opis 2", "Opis 3", "Opis 4"};

// The text of the row a column shows; the check column shows none.
int textOfColumn(int column)
{
    // Description1Column is 2, so column 2 gives text 1 and column 5 gives text 4. The check
    // column would come out as 0, the name, so callers deal with it first.
    return column == CategoryTableModel::NameColumn ? 0 : column - CategoryTableModel::Description1Column + 1;
}

// The rows of order that matched holds, in that order.
std::vector<quint32> rowsMatchedIn(const std::vector<quint32> &order, const std::vector<bool> &matched)
{
    std::vector<quint32> rows;
    rows.reserve(size_t(std::count(matched.begin(), matched.end(), true)));
    for (const quint32 row : order) {
        // The flags go by file row, not by place in order, so the same flags still hold after the
        // table is sorted another way.
        if (matched[row])
            rows.push_back(row);
    }
    return rows;
}

RowOrder::Key keyOfColumn(int column)
{
    if (column == CategoryTableModel::CheckedColumn)
        return {RowOrder::Key::CheckMark, 0};
    return {RowOrder::Key::Text, textOfColumn(column)};
}

} // namespace

CategoryTableModel::CategoryTableModel(QObject *parent) : QAbstractTableModel(parent) {}

CategoryTableModel::~CategoryTableModel() = default;

int CategoryTableModel::rowCount(const QModelIndex &parent) const
{
    // Only the invisible root has rows; a cell has none below it, which keeps the model a flat
    // table.
    return parent.isValid() ? 0 : int(shown().size());
}

int CategoryTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CategoryTableModel::data(const QModelIndex &index, int role) const
{
    // The lookups below index without checks, so an index that is invalid, out of range or from
    // another model has to stop here.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const qsizetype row = fileRow(index.row());
    if (index.column() == CheckedColumn) {
        const bool checked = m_rows->isChecked(row);
        switch (role) {
        case Qt::CheckStateRole:
            return checked ? Qt::Checked : Qt::Unchecked;
        // What a screen reader says for the mark, as the CSV file writes it.
        case Qt::AccessibleTextRole:
            return checked ? QStringLiteral("tak") : QStringLiteral("nie");
        default:
            return {};
        }
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return ShownText::fromCp1250(m_rows->text(row, textOfColumn(index.column())));
    default:
        return {};
    }
}

QVariant CategoryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row numbers at the side, and sections outside the columns, are left to Qt's own answer.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return QString::fromUtf8(columnCaptions[section]);
    // A first click on a column sorts it ascending, whichever way the column before was sorted.
    case Qt::InitialSortOrderRole:
        return int(Qt::AscendingOrder);
    default:
        return {};
    }
}

Qt::ItemFlags CategoryTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // The item is not user checkable, so the mark is shown but a click does not change it.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void CategoryTableModel::showSorted(std::shared_ptr<const CategoryRows> rows, int column, Qt::SortOrder order)
{
    std::vector<quint32> sorted;
    // Sorted before the reset begins, so running out of memory leaves the old table shown.
    // Starting from file order is what puts equal keys in file order.
    if (rows)
        sorted = RowOrder::sorted(*rows, RowOrder::fileOrder(*rows), keyOfColumn(column),
                                  order == Qt::DescendingOrder);
    beginResetModel();
    m_sortColumn = column;
    m_sortOrder = order;
    m_rows = std::move(rows);
    m_order = std::move(sorted);
    // The old flags are numbered by the old rows and mean nothing for new ones, so the filter goes
    // with them.
    m_filtered = false;
    m_shown = {};
    m_matched = {};
    endResetModel();
}

void CategoryTableModel::open(std::shared_ptr<const CategoryRows> rows)
{
    showSorted(std::move(rows), NameColumn, Qt::AscendingOrder);
}

void CategoryTableModel::replaceRows(std::shared_ptr<const CategoryRows> rows)
{
    showSorted(std::move(rows), m_sortColumn, m_sortOrder);
}

void CategoryTableModel::close()
{
    showSorted(nullptr, m_sortColumn, m_sortOrder);
}

void CategoryTableModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= ColumnCount || (column == m_sortColumn && order == m_sortOrder))
        return;
    // Sorting starts from the present order, which gives equal rows their shown order, and takes
    // in the rows the filter hides. Without rows only the choice of column is kept, for
    // replaceRows to use.
    if (m_rows)
        reorder(RowOrder::sorted(*m_rows, m_order, keyOfColumn(column), order == Qt::DescendingOrder));
    m_sortColumn = column;
    m_sortOrder = order;
}

void CategoryTableModel::reorder(std::vector<quint32> order)
{
    // What needs memory is made before the views hear of the change, so running out of it leaves
    // the table as it was.
    std::vector<quint32> shownRows = m_filtered ? rowsMatchedIn(order, m_matched) : std::vector<quint32>();
    const std::vector<quint32> &newShown = m_filtered ? shownRows : order;
    // Maps a file row to its new shown row, -1 for a hidden one: with three rows and newShown {2,
    // 0} it becomes {1, -1, 0}.
    std::vector<int> place(size_t(m_rows->count()), -1);
    for (size_t i = 0; i < newShown.size(); ++i)
        place[newShown[i]] = int(i);

    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    // fileRow still reads the old order here, so this loop must run before m_order and m_shown are
    // replaced. Sorting leaves the same rows shown, so each index finds a place.
    for (const QModelIndex &old : before)
        after.append(index(place[size_t(fileRow(old.row()))], old.column()));
    m_order = std::move(order);
    m_shown = std::move(shownRows);
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void CategoryTableModel::showMatching(std::vector<bool> matched)
{
    // One flag for each file row is needed, since rowsMatchedIn looks them up by row number
    // without a range check.
    Q_ASSERT(m_rows && qsizetype(matched.size()) == m_rows->count());
    // Must be built before matched is moved into the member below; doing it ahead of the reset
    // also means a failed allocation changes nothing.
    std::vector<quint32> shownRows = rowsMatchedIn(m_order, matched);
    beginResetModel();
    m_matched = std::move(matched);
    m_shown = std::move(shownRows);
    m_filtered = true;
    endResetModel();
}

void CategoryTableModel::showAll()
{
    // m_order holds every row in the current sort even while a filter is on, so dropping the
    // filter needs no new sort.
    beginResetModel();
    m_filtered = false;
    m_shown = {};
    m_matched = {};
    endResetModel();
}

qsizetype CategoryTableModel::totalCount() const
{
    return m_rows ? m_rows->count() : 0;
}

QString CategoryTableModel::countText() const
{
    return QStringLiteral("Wierszy: %1 z %2").arg(shownCount()).arg(totalCount());
}

QByteArray CategoryTableModel::itemName(int shownRow) const
{
    // Copies the bytes out, so the name outlives the rows it was read from.
    return m_rows->text(fileRow(shownRow), 0).toByteArray();
}

ShownRow CategoryTableModel::shownRow(int row) const
{
    // The row must be below shownCount(). The number found is the file row, which both the record
    // and the check mark go by.
    const quint32 fileRow = shown()[size_t(row)];
    const CategoryRecord record = m_rows->record(fileRow);
    ShownRow texts;
    Cp1250::decodeInto(record.name(), texts.name);
    texts.checked = m_rows->isChecked(fileRow);
    const std::array<QByteArrayView, 4> descriptions = record.descriptions();
    for (size_t i = 0; i < descriptions.size(); ++i)
        Cp1250::decodeInto(descriptions[i], texts.descriptions[i]);
    return texts;
}
