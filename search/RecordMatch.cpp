#include "search/RecordMatch.h"

#include "search/TextFinder.h"
#include "storage/RecordFormat.h"

#include <array>

int matchingText(QByteArrayView loweredNameLine, QByteArrayView loweredFirstDescriptionLine,
                 QByteArrayView loweredSecondDescriptionLine, const TextFinder &loweredText)
{
    // Lowering keeps every byte in its place, so the marker splits a lowered line where it splits
    // the line as stored.
    const Record::Split first = Record::split(loweredFirstDescriptionLine);
    const Record::Split second = Record::split(loweredSecondDescriptionLine);
    const std::array<QByteArrayView, 5> texts = {Record::split(loweredNameLine).beforeMarker,
                                                 first.beforeMarker, first.afterMarker, second.beforeMarker,
                                                 second.afterMarker};
    for (size_t i = 0; i < texts.size(); ++i) {
        if (loweredText.find(texts[i], 0) >= 0)
            return int(i);
    }
    return -1;
}
