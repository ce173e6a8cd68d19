#pragma once

#include <QtGlobal>
#include <vector>

class CategoryRows;

// The orders the table shows its rows in, as row numbers in file order.
namespace RowOrder
{

// What a row is ordered by: its check mark, or one of its texts (CategoryRows::text).
struct Key {
    enum Kind { Text, CheckMark } kind = Text;
    int text = 0;
};

// Every row in file order.
std::vector<quint32> fileOrder(const CategoryRows &rows);

// The rows of order put in order by key: texts as the item list orders names (Collation, letter
// case ignored), unticked before ticked. Descending puts the groups of equal rows the other way
// round. Either way rows that are equal by key keep the order they have in order, so sorting by
// one column and then by another keeps the first order among the rows the second finds equal.
std::vector<quint32> sorted(const CategoryRows &rows, const std::vector<quint32> &order, Key key,
                            bool descending);

} // namespace RowOrder
