/*
 * Keeps a list's texts in one block and its rows as references into it, and serves them through
 * Qt's model interface. Both assign() overloads fill the block, then sort the references by
 * collation key within a model reset. insertSorted() and moveIntoPlace() search by halves instead,
 * so they need the other rows in order already. Removing or renaming an entry changes only its
 * reference, and the old bytes stay until the whole block is replaced. The check mark is part of
 * the reference and so travels with the row through every sort and move.
 */
#include "lists/SortedListModel.h"

#include "format/Cp1250.h"
#include "format/FileNames.h"
#include "lists/Collation.h"
#include "lists/ListedNames.h"
#include "lists/ShownText.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace
{

// A reference as the eight bytes a collation key carries along.
quint64 bitsOf(PackedTexts::Ref ref)
{
    quint64 bits;
    // Copied as bytes because reading the struct through an integer pointer would break the
    // aliasing rules. refOf() turns the bits back into the same offset, length and mark.
    std::memcpy(&bits, &ref, sizeof bits);
    return bits;
}

PackedTexts::Ref refOf(quint64 bits)
{
    PackedTexts::Ref ref;
    std::memcpy(&ref, &bits, sizeof ref);
    return ref;
}

} // namespace

SortedListModel::SortedListModel(Encoding encoding, bool checkable, QObject *parent)
    : QAbstractListModel(parent), m_encoding(encoding), m_checkable(checkable)
{
}

QString SortedListModel::decode(QByteArrayView text) const
{
    return m_encoding == Encoding::Cp1250 ? Cp1250::decode(text) : FileNames::categoryName(text);
}

void SortedListModel::decodeInto(QByteArrayView text, QString &decoded) const
{
    if (m_encoding == Encoding::Cp1250)
        Cp1250::decodeInto(text, decoded);
    else
        decoded = FileNames::categoryName(text);
}

QString SortedListModel::displayText(qsizetype row) const
{
    return decode(textView(row));
}

int SortedListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SortedListModel::data(const QModelIndex &index, int role) const
{
    // An index of another model or past the last row gets an empty value here, before m_rows is
    // read with it.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Ref ref = m_rows[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        // At most 301 bytes of a Windows-1250 text are decoded, while a category's name is decoded
        // whole and cut afterwards.
        return m_encoding == Encoding::Cp1250 ? ShownText::fromCp1250(m_texts.text(ref))
                                              : ShownText::fromText(decode(m_texts.text(ref)));
    case Qt::CheckStateRole:
        if (m_checkable)
            return ref.mark ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::AccessibleDescriptionRole:
        if (m_describe)
            return m_describe(index.row());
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
    // Any value but Qt::Checked, a partial tick included, unticks the entry. setChecked() sends
    // the change signal.
    setChecked(index.row(), value.value<Qt::CheckState>() == Qt::Checked);
    return true;
}

void SortedListModel::setAccessibleDescriber(std::function<QString(qsizetype)> describe)
{
    // An empty function turns the descriptions off, as data() tests it before the call.
    m_describe = std::move(describe);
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
    // Bytes are compared, so letter case counts here although the sort ignores it. A negative from
    // starts at row 0, and one past the end finds nothing.
    for (qsizetype row = qMax<qsizetype>(from, 0); row < count(); ++row) {
        if (textView(row) == text)
            return row;
    }
    return -1;
}

void SortedListModel::clear()
{
    if (m_rows.empty())
        return;
    beginResetModel();
    // Freed, not kept: the next list may be much smaller.
    m_rows = {};
    m_texts = PackedTexts();
    endResetModel();
}

std::vector<SortedListModel::Run> SortedListModel::sortRows()
{
    std::vector<Run> equalRuns;
    // A lone text is in order already; its key, over the whole of a long text, would be wasted.
    if (m_rows.size() <= 1)
        return equalRuns;
    Collation::SortKeys keys;
    keys.reserve(count(), m_texts.size());
    QString decoded;
    for (const Ref ref : m_rows) {
        decodeInto(m_texts.text(ref), decoded);
        keys.add(decoded, bitsOf(ref));
    }
    keys.sort();
    // Each key carries its row, so the rows are written back in order where they stood.
    qsizetype place = 0;
    keys.forEachInOrder([&](quint64 row, bool equalsPrevious) {
        m_rows[size_t(place)] = refOf(row);
        // The first key of a run is not reported as equal, so the second opens the run one place
        // back. For keys A A A B C C, place 1 opens {0, 2}, place 2 stretches it to {0, 3} and
        // place 5 opens {4, 6}.
        if (equalsPrevious) {
            if (!equalRuns.empty() && equalRuns.back().end == place)
                ++equalRuns.back().end;
            else
                equalRuns.push_back({place - 1, place + 1});
        }
        ++place;
    });
    return equalRuns;
}

void SortedListModel::giveEqualNamesTheLastFlag(const std::vector<Run> &equalRuns, qsizetype unflaggedRow)
{
    // Equal names have equal keys, so all entries of a name lie in one run of equal keys, in file
    // order; names equal but for letter case share the run.
    std::vector<qsizetype> run;
    const auto byBytes = [this](qsizetype a, qsizetype b) { return textView(a) < textView(b); };
    for (const Run &equal : equalRuns) {
        run.resize(size_t(equal.end - equal.start));
        std::iota(run.begin(), run.end(), equal.start);
        // Brings rows with the same bytes together where names differing only in case were mixed.
        // It must be stable: the loop below takes the last row of a name for its last record in
        // the file.
        std::stable_sort(run.begin(), run.end(), byBytes);
        for (auto name = run.begin(); name != run.end();) {
            const auto nameEnd = std::find_if(
                name, run.end(), [&](qsizetype row) { return textView(row) != textView(*name); });
            // Ends up as the last flag that was read. Rows flagged 1, 0 and unread give 0 to the
            // first two, and the unread row keeps its own mark.
            bool checked = false;
            for (auto row = name; row != nameEnd; ++row) {
                if (*row != unflaggedRow)
                    checked = m_rows[size_t(*row)].mark;
            }
            for (auto row = name; row != nameEnd; ++row) {
                if (*row != unflaggedRow)
                    m_rows[size_t(*row)].mark = checked;
            }
            name = nameEnd;
        }
    }
}

void SortedListModel::assign(std::vector<Entry> entries)
{
    PackedTexts texts;
    std::vector<Ref> rows;
    rows.reserve(entries.size());
    // Packing comes before the reset, so if append() throws, the old list still stands.
    for (const Entry &entry : entries)
        rows.push_back(texts.append(entry.text, entry.checked));
    // Lets go of the separate byte arrays before the sort takes memory for its keys.
    entries = {};
    beginResetModel();
    m_texts = std::move(texts);
    m_rows = std::move(rows);
    sortRows();
    endResetModel();
}

void SortedListModel::assign(ListedNames names)
{
    ListedNames::Taken taken = names.take();
    beginResetModel();
    m_texts = std::move(taken.texts);
    m_rows = std::move(taken.refs);
    // Taken before sortRows(), while the rows are still in file order and the back one is the name
    // read last. Its bits serve to find it again after the sort.
    const quint64 last = m_rows.empty() ? 0 : bitsOf(m_rows.back());
    const std::vector<Run> equalRuns = sortRows();
    // The last name read stands after its equals; rows that look the same are the same empty name.
    qsizetype unflaggedRow = -1;
    // When the last flag was read the loop does not run, and unflaggedRow stays -1, which matches
    // no row.
    for (qsizetype row = count() - 1; !taken.lastFlagRead && row >= 0 && unflaggedRow < 0; --row) {
        if (bitsOf(m_rows[size_t(row)]) == last)
            unflaggedRow = row;
    }
    giveEqualNamesTheLastFlag(equalRuns, unflaggedRow);
    endResetModel();
}

qsizetype SortedListModel::insertSorted(const QByteArray &text, bool checked)
{
    const QString key = decode(text);
    qsizetype lo = 0;
    qsizetype hi = count();
    // Finds the first row that sorts after the key, stepping past equals. For rows a b b c and key
    // b, mid 2 moves lo to 3, then mid 3 moves hi to 3, so the new entry goes between the last b
    // and c.
    while (lo < hi) {
        const qsizetype mid = lo + (hi - lo) / 2;
        if (Collation::compare(key, decode(textView(mid))) < 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    // Done before beginInsertRows(), so a throw here leaves no insertion announced but unfinished.
    const Ref ref = m_texts.append(text, checked);
    beginInsertRows({}, int(lo), int(lo));
    m_rows.insert(m_rows.begin() + lo, ref);
    endInsertRows();
    return lo;
}

void SortedListModel::setChecked(qsizetype row, bool checked)
{
    Ref &ref = m_rows[size_t(row)];
    if (bool(ref.mark) == checked)
        return;
    ref.mark = checked;
    const QModelIndex i = index(int(row));
    Q_EMIT dataChanged(i, i, {Qt::CheckStateRole});
}

void SortedListModel::removeAt(qsizetype row)
{
    beginRemoveRows({}, int(row), int(row));
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

// The row may stand out of order until moveIntoPlace() runs, so insertSorted() must not be called
// in between.
void SortedListModel::renameAt(qsizetype row, const QByteArray &text)
{
    // The same name again, as a change of only the descriptions gives, takes no room.
    if (textView(row) != text)
        m_rows[size_t(row)] = m_texts.append(text, m_rows[size_t(row)].mark);
    const QModelIndex i = index(int(row));
    Q_EMIT dataChanged(i, i, {Qt::DisplayRole, Qt::AccessibleTextRole});
}

void SortedListModel::moveIntoPlace(qsizetype row)
{
    const QString key = decode(textView(row));
    // The other entries, numbered as if the entry at row were taken out; they are in order.
    const auto other = [&](qsizetype i) { return decode(textView(i < row ? i : i + 1)); };
    qsizetype lo = 0;
    qsizetype hi = count() - 1;
    // Stops at the first of the other entries that does not sort before the key, or at their count
    // when all do.
    while (lo < hi) {
        const qsizetype mid = lo + (hi - lo) / 2;
        if (Collation::compare(other(mid), key) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    const qsizetype firstEqual = lo;
    // lo still stands at the first equal, and this search takes it past the last one. With others
    // a b b c and key b the bounds are 1 and 3, so an entry from row 0 goes to 1, one from row 2
    // stays, and one from row 4 goes to 3.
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

    // Has to go out before m_rows changes, so that views can note their state by the old rows.
    Q_EMIT layoutAboutToBeChanged();
    const auto at = [&](qsizetype i) { return m_rows.begin() + i; };
    // Moves one entry and shifts those in between by one: taking row 4 to row 1 turns a b c d e
    // into a e b c d. When target equals row nothing moves.
    if (target < row)
        std::rotate(at(target), at(row), at(row + 1));
    else
        std::rotate(at(row), at(row + 1), at(target + 1));
    // Persistent indexes, such as those of a selection, must follow their entries, or they would
    // point at whatever now stands in the old row. After a move from 4 to 1, index 4 becomes 1,
    // and 1, 2 and 3 become 2, 3 and 4.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex &old : before) {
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
