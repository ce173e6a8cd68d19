/*
 * Compares and sorts texts with one case-ignoring collator per thread, whose keys and direct
 * comparisons follow the same order.
 */
#include "storage/Collation.h"

#include "storage/CollationLocale.h"

#include <algorithm>
#include <numeric>
#include <QLocale>

namespace Collation
{

const QCollator &collator()
{
    // Built on a thread's first call and kept, so a later change of the environment's language
    // does not reach it.
    thread_local const QCollator instance = [] {
        QCollator c(CollationLocale::fromEnvironment());
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return instance;
}

int compare(const QString &a, const QString &b)
{
    return collator().compare(a, b);
}

std::vector<qsizetype> stableOrder(const std::vector<QString> &texts)
{
    return stableOrderOf(
        qsizetype(texts.size()), [&texts](qsizetype i) { return texts[size_t(i)]; },
        [&texts](qsizetype i) { __builtin_prefetch(texts[size_t(i)].constData()); });
}

std::vector<qsizetype> stableOrder(const std::vector<QCollatorSortKey> &keys, qsizetype first)
{
    std::vector<qsizetype> order(keys.size());
    std::iota(order.begin(), order.end(), first);
    // The positions start at first but the keys at 0: with first 5000, position 5003 reads
    // keys[3].
    std::stable_sort(order.begin(), order.end(), [&keys, first](qsizetype a, qsizetype b) {
        return keys[size_t(a - first)].compare(keys[size_t(b - first)]) < 0;
    });
    return order;
}

} // namespace Collation
