#pragma once

#include <QCollator>
#include <QString>
#include <vector>

// The order of every sorted list: the user's language, letter case ignored; Polish, the program's
// own language, when the system gives no language at all.
namespace Collation {

const QCollator &collator();
int compare(const QString &a, const QString &b);
// The positions of texts in stable sorted order: equal texts keep their relative order.
std::vector<qsizetype> stableOrder(const std::vector<QString> &texts);

} // namespace Collation
