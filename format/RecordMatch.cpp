/*
 * Tries the name first, then the descriptions in order, stopping at the first hit.
 */
#include "format/RecordMatch.h"

#include "format/CategoryFile.h"
#include "format/TextFinder.h"

int matchingText(const CategoryRecord &record, const TextFinder &finder)
{
    if (finder.find(record.name(), 0) >= 0)
        return 0;
    const std::array<QByteArrayView, 4> descriptions = record.descriptions();
    for (size_t i = 0; i < descriptions.size(); ++i) {
        // Shifted by one, since 0 means the name.
        if (finder.find(descriptions[i], 0) >= 0)
            return int(i) + 1;
    }
    return -1;
}
