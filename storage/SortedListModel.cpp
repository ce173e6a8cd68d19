/*
 * Keeps list rows in the collation order of their decoded text, while the entries hold the raw
 * bytes and a tick. assign sorts a whole new set, insertSorted places one entry, and renameAt
 * changes a text where it stands, leaving the order to moveIntoPlace or resort. insertSorted and
 * moveIntoPlace search by halves, so they rely on the other rows being in order already.
 */
#include "storage/SortedListModel.h"

#include "storage/CategoryPaths.h"
#include "storage/Collation.h"
#include "storage/Cp1250.h"
#include "storage/ShownText.h"

#include <algorithm>

SortedListModel::SortedListModel(Encoding encoding, bool checkable, QObject *parent)
    : QAbstractListModel(parent), m_encoding(encoding), m_checkable(checkable)
{
}

QString SortedListModel::decode(const QByteArray &text) const
{
    return m_encoding == Encoding::Cp1250 ? Cp1250::decode(text) : CategoryPaths::nameOf(text);
}

QString SortedListModel::displayText(qsizetype row) const
{
    return decode(text(row));
}

int SortedListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant SortedListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Entry &e = m_entries[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        // Cp1250 bytes go in undecoded, so a long text is decoded only as far as it can be shown;
        // a file name is decoded whole first.
        return m_encoding == Encoding::Cp1250 ? ShownText::fromCp1250(e.text)
                                              : ShownText::fromText(decode(e.text));
    case Qt::CheckStateRole:
        if (m_checkable)
            return e.checked ? Qt::Checked : Qt::Unchecked;
        // An empty value, unlike Qt::Unchecked, makes views draw no box at all.
        return {};
    default:
        return {};
    }
}

bool SortedListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Ticking a box only changes what the list shows; nothing is stored.
    if (!m_checkable || role != Qt::CheckStateRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    // Anything but Qt::Checked, a partial tick included, unticks the row.
    setChecked(index.row(), value.value<Qt::CheckState>() == Qt::Checked);
    return true;
}

Qt::ItemFlags SortedListModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractListModel::flags(index);
    if (m_checkable && index.isValid())
        f |= Qt::ItemIsUserCheckable;
    return f;
}

qsizetype SortedListModel::indexOf(QByteArrayView text, qsizetype from) const
{
    // Rows are ordered by decoded text, not by bytes, so an exact match needs a straight walk.
    // Passing the last hit plus one as from finds the next duplicate.
    for (qsizetype row = qMax<qsizetype>(from, 0); row < count(); ++row) {
        if (m_entries[size_t(row)].text == text)
            return row;
    }
    return -1;
}

void SortedListModel::clear()
{
    if (m_entries.empty())
        return;
    beginResetModel();
    m_entries.clear();
    endResetModel();
}

void SortedListModel::assign(std::vector<Entry> entries)
{
    // Sorting reads the texts in entries, so it has to finish before the loop below moves them
    // out. Each position stands in order once, so no entry is moved twice.
    const std::vector<qsizetype> order = Collation::stableOrderOf(
        qsizetype(entries.size()), [&](qsizetype i) { return decode(entries[size_t(i)].text); },
        [&](qsizetype i) { __builtin_prefetch(entries[size_t(i)].text.constData()); });
    beginResetModel();
    m_entries.clear();
    m_entries.reserve(entries.size());
    for (const qsizetype i : order)
        m_entries.push_back(std::move(entries[size_t(i)]));
    endResetModel();
}

qsizetype SortedListModel::insertSorted(const QByteArray &text, bool checked)
{
    const QString key = decode(text);
    qsizetype lo = 0;
    qsizetype hi = count();
    // Finds the first row that sorts after key, so a new entry lands behind its equals: among a,
    // b, b, c a new b goes to row 3.
    while (lo < hi) {
        const qsizetype mid = lo + (hi - lo) / 2;
        if (Collation::compare(key, decode(m_entries[size_t(mid)].text)) < 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    beginInsertRows({}, int(lo), int(lo));
    m_entries.insert(m_entries.begin() + lo, Entry{text, checked});
    endInsertRows();
    return lo;
}

// The row must exist: setData checks its index before calling, and nothing is checked here.
void SortedListModel::setChecked(qsizetype row, bool checked)
{
    Entry &e = m_entries[size_t(row)];
    if (e.checked == checked)
        return;
    e.checked = checked;
    const QModelIndex i = index(int(row));
    Q_EMIT dataChanged(i, i, {Qt::CheckStateRole});
}

void SortedListModel::removeAt(qsizetype row)
{
    beginRemoveRows({}, int(row), int(row));
    m_entries.erase(m_entries.begin() + row);
    endRemoveRows();
}

// The row stays put even when its new text belongs elsewhere, so the order must be restored before
// the next insertSorted.
void SortedListModel::renameAt(qsizetype row, const QByteArray &text)
{
    m_entries[size_t(row)].text = text;
    const QModelIndex i = index(int(row));
    Q_EMIT dataChanged(i, i, {Qt::DisplayRole, Qt::AccessibleTextRole});
}

void SortedListModel::resort()
{
    std::vector<QString> texts;
    texts.reserve(m_entries.size());
    for (const Entry &e : m_entries)
        texts.push_back(decode(e.text));
    const std::vector<qsizetype> order = Collation::stableOrder(texts);
    Q_EMIT layoutAboutToBeChanged();
    std::vector<Entry> sorted;
    sorted.reserve(m_entries.size());
    for (const qsizetype i : order)
        sorted.push_back(std::move(m_entries[size_t(i)]));
    // Taken after layoutAboutToBeChanged, since views may make persistent indexes in answer to it.
    // The entries are moved from by now, but m_entries keeps its size, which index() needs to
    // accept the rows.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex &old : before) {
        // order gives the old row for each new one, so the new row is the place where the old one
        // is found: with order 2, 0, 1, old row 2 becomes row 0.
        const auto it = std::find(order.begin(), order.end(), old.row());
        after.append(index(int(it - order.begin())));
    }
    m_entries = std::move(sorted);
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged();
}

// Gives the order resort() would, provided the other rows are sorted, but decodes only the few
// texts its two searches touch.
void SortedListModel::moveIntoPlace(qsizetype row)
{
    const QString key = decode(text(row));
    // The other entries, numbered as if the entry at row were taken out; they are in order.
    const auto other = [&](qsizetype i) { return decode(m_entries[size_t(i < row ? i : i + 1)].text); };
    qsizetype lo = 0;
    qsizetype hi = count() - 1;
    while (lo < hi) {
        const qsizetype mid = lo + (hi - lo) / 2;
        if (Collation::compare(other(mid), key) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    // The first search stops at the first equal, the second just past the last. With others a, b,
    // b, c and key b they give 1 and 3, so row 0 goes to 1, row 2 stays and row 4 goes to 3.
    const qsizetype firstEqual = lo;
    hi = count() - 1;
    while (lo < hi) {
        const qsizetype mid = lo + (hi - lo) / 2;
        if (Collation::compare(key, other(mid)) < 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    // A stable sort keeps the entry after the equals that stood before it and before the rest.
    const qsizetype target = std::clamp(row, firstEqual, lo);

    Q_EMIT layoutAboutToBeChanged();
    const auto at = [&](qsizetype i) { return m_entries.begin() + i; };
    // Rotating shifts the rows in between by one and keeps their order. When target equals row,
    // the second branch moves nothing.
    if (target < row)
        std::rotate(at(target), at(row), at(row + 1));
    else
        std::rotate(at(row), at(row + 1), at(target + 1));
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex &old : before) {
        // Mirrors the rotation: moving row 1 to 3 turns old rows 2 and 3 into 1 and 2, and moving
        // 3 to 1 turns old rows 1 and 2 into 2 and 3.
        qsizetype r = old.row();
        if (r == row)
            r = target;
        else if (row < r && r <= target)
            --r;
        else if (target <= r && r < row)
            ++r;
        after.append(index(int(r)));
    }
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged();
}
