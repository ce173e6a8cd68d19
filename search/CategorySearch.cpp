/*
 * Searches a category file in two steps: findRecordHits() picks candidate records from the raw
 * bytes, then each candidate's name line and the two lines after it are tested text by text.
 * Matches are counted up to where the walk stops, but texts are copied only for the first
 * wholeItems of them.
 */
#include "search/CategorySearch.h"

#include "format/RecordFormat.h"
#include "format/WalkedLines.h"
#include "lists/ShownText.h"
#include "search/RecordHits.h"
#include "search/RecordMatch.h"
#include "search/TextFinder.h"

CategoryFinds findInCategory(QByteArray bytes, const QByteArray &categoryFile, const QByteArray &loweredText,
                             qsizetype wholeItems)
{
    // Only the records whose lines hold the text somewhere can hold it in one of their texts.
    RecordScan scan = findRecordHits(bytes, loweredText, true);
    if (WalkedLines::holdsStrayCr(scan.lineEnds.counts())) {
        bytes = WalkedLines::withoutStrayCr(std::move(bytes));
        // Dropping CRs shifts the bytes after them, so the positions and line-end counts of the
        // first scan no longer fit.
        scan = findRecordHits(bytes, loweredText, true);
    }
    const WalkedLines::Stop stop = WalkedLines::walkStop(bytes, scan.lineEnds.counts());
    const TextFinder finder(loweredText, true);
    CategoryFinds finds{categoryFile, 0, {}};
    for (const RecordHit &hit : scan.hits) {
        // Leaving the loop here relies on the hits being in file order: all later ones lie past
        // the stop too.
        if (hit.nameStart >= stop.position)
            break;
        const QByteArrayView nameLine = WalkedLines::line(bytes, hit.nameStart);
        const qsizetype firstStart = WalkedLines::nextLine(bytes, hit.nameStart);
        const QByteArrayView firstLine = WalkedLines::line(bytes, firstStart);
        const QByteArrayView secondLine = WalkedLines::line(bytes, WalkedLines::nextLine(bytes, firstStart));
        const int matched = matchingText(nameLine, firstLine, secondLine, finder);
        if (matched < 0)
            continue;
        ++finds.items;
        if (qsizetype(finds.hits.size()) >= wholeItems)
            continue;
        CollectionHit found{categoryFile, Record::split(nameLine).beforeMarker.toByteArray(), matched, {}};
        if (matched > 0) {
            // Numbers 1 and 2 mean the first line before and after its marker, higher ones the
            // second line. So 3 takes secondLine and, being odd, the part before the marker.
            const Record::Split texts = Record::split(matched <= 2 ? firstLine : secondLine);
            const QByteArrayView description = matched % 2 == 1 ? texts.beforeMarker : texts.afterMarker;
            // A byte past what a list shows tells the list to cut.
            found.description =
                description.first(qMin(description.size(), ShownText::MaxLength + 1)).toByteArray();
        }
        finds.hits.push_back(std::move(found));
    }
    return finds;
}
