#pragma once

#include <algorithm>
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
// The positions first to first + keys.size() in the stable order of their keys.
std::vector<qsizetype> stableOrder(const std::vector<QCollatorSortKey> &keys, qsizetype first = 0);

template <typename TextAt>
std::vector<qsizetype> stableOrderOfRange(qsizetype first, qsizetype last, TextAt &textAt)
{
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(last - first));
    for (qsizetype i = first; i < last; ++i)
        keys.push_back(collator().sortKey(textAt(i)));
    return stableOrder(keys, first);
}

// The same for count texts made one at a time by textAt(i). A key takes several times the memory
// of its text, so a big list sorts each half on its own keys and merges the halves by comparing
// texts: only half the keys are ever held at once. The merge jumps about in memory, so it asks
// fetchAhead(i) to bring in texts a few steps before it reads them.
template <typename TextAt, typename FetchAhead>
std::vector<qsizetype> stableOrderOf(qsizetype count, TextAt &&textAt, FetchAhead &&fetchAhead)
{
    constexpr qsizetype SortedWhole = 4096;
    // A lone text is in order already; its key, over the whole of a long text, would be wasted.
    if (count <= 1)
        return std::vector<qsizetype>(size_t(count), 0);
    if (count <= SortedWhole)
        return stableOrderOfRange(0, count, textAt);
    const qsizetype half = count / 2;
    const std::vector<qsizetype> front = stableOrderOfRange(0, half, textAt);
    const std::vector<qsizetype> back = stableOrderOfRange(half, count, textAt);
    std::vector<qsizetype> order;
    order.reserve(size_t(count));
    constexpr size_t Ahead = 4;
    size_t f = 0;
    size_t b = 0;
    QString frontText = textAt(front[f]);
    QString backText = textAt(back[b]);
    for (;;) {
        // A tie takes from the front half, which keeps the order stable.
        if (compare(backText, frontText) < 0) {
            order.push_back(back[b]);
            if (++b == back.size())
                break;
            if (b + Ahead < back.size())
                fetchAhead(back[b + Ahead]);
            backText = textAt(back[b]);
        } else {
            order.push_back(front[f]);
            if (++f == front.size())
                break;
            if (f + Ahead < front.size())
                fetchAhead(front[f + Ahead]);
            frontText = textAt(front[f]);
        }
    }
    order.insert(order.end(), front.begin() + qsizetype(f), front.end());
    order.insert(order.end(), back.begin() + qsizetype(b), back.end());
    return order;
}

} // namespace Collation
