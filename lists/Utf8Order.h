#pragma once

#include <functional>
#include <QByteArrayView>
#include <vector>

namespace Collation
{

// The places of count UTF-8 texts in the lists' order, equal texts keeping theirs: the order
// whole collation keys give the same texts. textAt(i) gives text i, as often as it is asked, and each
// text must stay where it is until the order is made. A text's collation key is made a few bytes at
// a time, and further bytes only of texts whose keys agree so far, so long lines that differ early
// are sorted with keys far smaller than themselves.
std::vector<quint32> stableOrderOfUtf8(quint32 count, const std::function<QByteArrayView(quint32)> &textAt);

} // namespace Collation
