#pragma once

#include <QCollator>
#include <QString>
#include <vector>

// The order of every sorted list: the user's language, letter case ignored; Polish, the program's
// own language, when the system gives no language at all.
namespace Collation
{

const QCollator &collator();
int compare(const QString &a, const QString &b);
// The positions of texts in stable sorted order: equal texts keep their relative order.
std::vector<qsizetype> stableOrder(const std::vector<QString> &texts);
std::vector<qsizetype> stableOrder(const std::vector<QCollatorSortKey> &keys);

// The same for count texts made one at a time by textAt(i): only their keys are held together,
// which halves what sorting a big list takes at its peak.
template <typename TextAt> std::vector<qsizetype> stableOrderOf(qsizetype count, TextAt &&textAt)
{
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(count));
    for (qsizetype i = 0; i < count; ++i)
        keys.push_back(collator().sortKey(textAt(i)));
    return stableOrder(keys);
}

} // namespace Collation
