#include "storage/Collation.h"

#include <QLocale>
#include <algorithm>
#include <numeric>

namespace Collation {

const QCollator &collator()
{
    thread_local const QCollator instance = [] {
        QLocale locale = QLocale::system();
        if (locale.language() == QLocale::C)
            locale = QLocale(QLocale::Polish, QLocale::Poland);
        QCollator c(locale);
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
    std::vector<QCollatorSortKey> keys;
    keys.reserve(texts.size());
    for (const QString &t : texts)
        keys.push_back(collator().sortKey(t));
    std::vector<qsizetype> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&keys](qsizetype a, qsizetype b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
    return order;
}

} // namespace Collation
