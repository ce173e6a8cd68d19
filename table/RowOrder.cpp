#include "table/RowOrder.h"

#include "format/Cp1250.h"
#include "lists/Collation.h"
#include "table/CategoryRows.h"

#include <algorithm>
#include <numeric>

namespace
{

// The rows in ascending order, and for each place whether its row is equal by key to the one before.
struct AscendingRows {
    std::vector<quint32> rows;
    std::vector<bool> equalsPrevious;
};

AscendingRows ascendingByText(const CategoryRows &rows, const std::vector<quint32> &order, int text)
{
    qsizetype characters = 0;
    for (const quint32 row : order)
        characters += rows.text(row, text).size();
    // The keys take a few times the memory of their texts, so they live only while the rows sort.
    Collation::SortKeys keys;
    keys.reserve(qsizetype(order.size()), characters);
    QString decoded;
    for (const quint32 row : order) {
        Cp1250::decodeInto(rows.text(row, text), decoded);
        keys.add(decoded, row);
    }
    keys.sort();
    AscendingRows ascending;
    ascending.rows.reserve(order.size());
    ascending.equalsPrevious.reserve(order.size());
    keys.forEachInOrder([&](quint64 row, bool equalsPrevious) {
        ascending.rows.push_back(quint32(row));
        ascending.equalsPrevious.push_back(equalsPrevious);
    });
    return ascending;
}

AscendingRows ascendingByCheckMark(const CategoryRows &rows, const std::vector<quint32> &order)
{
    AscendingRows ascending;
    ascending.rows = order;
    const auto unticked = std::stable_partition(ascending.rows.begin(), ascending.rows.end(),
                                                [&](quint32 row) { return !rows.isChecked(row); });
    ascending.equalsPrevious.assign(order.size(), true);
    if (!order.empty())
        ascending.equalsPrevious.front() = false;
    if (unticked != ascending.rows.end())
        ascending.equalsPrevious[size_t(unticked - ascending.rows.begin())] = false;
    return ascending;
}

// The groups of equal rows last to first, each group's rows in the order they had.
std::vector<quint32> reversedGroups(const AscendingRows &ascending)
{
    std::vector<quint32> rows;
    rows.reserve(ascending.rows.size());
    for (size_t end = ascending.rows.size(); end > 0;) {
        size_t start = end - 1;
        while (start > 0 && ascending.equalsPrevious[start])
            --start;
        rows.insert(rows.end(), ascending.rows.begin() + qsizetype(start),
                    ascending.rows.begin() + qsizetype(end));
        end = start;
    }
    return rows;
}

} // namespace

namespace RowOrder
{

std::vector<quint32> fileOrder(const CategoryRows &rows)
{
    std::vector<quint32> order(size_t(rows.count()));
    std::iota(order.begin(), order.end(), 0);
    return order;
}

std::vector<quint32> sorted(const CategoryRows &rows, const std::vector<quint32> &order, Key key,
                            bool descending)
{
    AscendingRows ascending = key.kind == Key::CheckMark ? ascendingByCheckMark(rows, order)
                                                         : ascendingByText(rows, order, key.text);
    if (!descending)
        return std::move(ascending.rows);
    return reversedGroups(ascending);
}

} // namespace RowOrder
