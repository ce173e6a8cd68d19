#pragma once

#include "lists/Collation.h"

#include <QString>
#include <vector>

// The positions of texts in the lists' order, equal texts keeping theirs, by whole collation keys
// in one block as the lists sort: what other orders are checked against.
inline std::vector<qsizetype> stableOrder(const std::vector<QString> &texts)
{
    Collation::SortKeys keys;
    qsizetype characters = 0;
    for (const QString &text : texts)
        characters += text.size();
    keys.reserve(qsizetype(texts.size()), characters);
    for (size_t i = 0; i < texts.size(); ++i)
        keys.add(texts[i], i);
    keys.sort();
    std::vector<qsizetype> order;
    order.reserve(texts.size());
    keys.forEachInOrder([&order](quint64 text, bool) { order.push_back(qsizetype(text)); });
    return order;
}
