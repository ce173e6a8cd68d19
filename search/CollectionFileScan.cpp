#include "search/CollectionFileScan.h"

#include "format/CategoryFile.h"
#include "format/RecordMatch.h"
#include "format/TextFinder.h"
#include "lists/ShownText.h"
#include "search/RecordHits.h"

CategoryFinds scanCategoryFile(QByteArray bytes, const QByteArray &categoryFile,
                               const QByteArray &loweredText, qsizetype wholeItems)
{
    const TextFinder finder = TextFinder::ignoringCase(loweredText);
    // Only the records whose lines hold the text somewhere can hold it in one of their texts.
    RecordScan scan = findRecordHits(bytes, finder);
    const CategoryFile file = CategoryFile::forReading(std::move(bytes), scan.lineEnds);
    // Files the program wrote hold no stray CR; any other is searched again as the walk reads it.
    if (file.heldStrayCrs())
        scan = findRecordHits(file.text(), finder);
    CategoryFinds finds{categoryFile, 0, {}};
    for (const RecordHit &hit : scan.hits) {
        const std::optional<CategoryRecord> record = file.recordAt(hit.nameStart, hit.record);
        if (!record)
            break;
        const int matched = matchingText(*record, finder);
        if (matched < 0)
            continue;
        ++finds.items;
        if (qsizetype(finds.hits.size()) >= wholeItems)
            continue;
        CollectionHit found{categoryFile, record->name().toByteArray(), matched, {}};
        if (matched > 0) {
            const QByteArrayView description = record->descriptions()[size_t(matched - 1)];
            // A byte past what a list shows tells the list to cut.
            found.description =
                description.first(qMin(description.size(), ShownText::MaxLength + 1)).toByteArray();
        }
        finds.hits.push_back(std::move(found));
    }
    return finds;
}
