/*
 * Splits a record's lines at the item marker and tries the pieces one by one, so no match can span
 * two texts.
 */
#include "search/RecordMatch.h"

#include "format/RecordFormat.h"
#include "search/TextFinder.h"

#include <array>

int matchingText(QByteArrayView nameLine, QByteArrayView firstDescriptionLine,
                 QByteArrayView secondDescriptionLine, const TextFinder &finder)
{
    const Record::Split first = Record::split(firstDescriptionLine);
    const Record::Split second = Record::split(secondDescriptionLine);
    // The order sets the result: a text found only in second.beforeMarker gives 3.
    const std::array<QByteArrayView, 5> texts = {Record::split(nameLine).beforeMarker, first.beforeMarker,
                                                 first.afterMarker, second.beforeMarker, second.afterMarker};
    for (size_t i = 0; i < texts.size(); ++i) {
        if (finder.find(texts[i], 0) >= 0)
            return int(i);
    }
    return -1;
}
