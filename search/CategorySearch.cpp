#include "search/CategorySearch.h"

#include "search/RecordHits.h"
#include "search/RecordMatch.h"
#include "search/TextFinder.h"
#include "storage/RecordFormat.h"
#include "storage/ShownText.h"
#include "storage/WalkedLines.h"

#include <array>

std::vector<CollectionHit> findInCategory(const QByteArray &bytes, const QByteArray &categoryFile,
                                          const QByteArray &loweredText)
{
    // Only the records whose lines hold the text somewhere can hold it in one of their texts.
    RecordScan scan = findRecordHits(bytes, loweredText, true);
    QByteArray walked = bytes;
    if (WalkedLines::holdsStrayCr(scan.lineEnds.counts())) {
        walked = WalkedLines::withoutStrayCr(bytes);
        scan = findRecordHits(walked, loweredText, true);
    }
    const WalkedLines::Stop stop = WalkedLines::walkStop(walked, scan.lineEnds.counts());
    const TextFinder finder(loweredText);
    std::vector<CollectionHit> hits;
    for (const RecordHit &hit : scan.hits) {
        if (hit.nameStart >= stop.position)
            break;
        const qsizetype first = WalkedLines::nextLine(walked, hit.nameStart);
        const std::array<qsizetype, 3> starts = {hit.nameStart, first, WalkedLines::nextLine(walked, first)};
        std::array<QByteArrayView, 3> lines;
        std::array<QByteArrayView, 3> loweredLines;
        for (size_t i = 0; i < starts.size(); ++i) {
            lines[i] = WalkedLines::line(walked, starts[i]);
            // Lowering keeps every byte in its place, so a line of the file is at the same place there.
            loweredLines[i] = QByteArrayView(scan.lowered).sliced(starts[i], lines[i].size());
        }
        const int matched = matchingText(loweredLines[0], loweredLines[1], loweredLines[2], finder);
        if (matched < 0)
            continue;
        const auto &[nameLine, firstLine, secondLine] = lines;
        CollectionHit found{categoryFile, Record::split(nameLine).beforeMarker.toByteArray(), matched, {}};
        if (matched > 0) {
            const Record::Split texts = Record::split(matched <= 2 ? firstLine : secondLine);
            const QByteArrayView description = matched % 2 == 1 ? texts.beforeMarker : texts.afterMarker;
            // A byte past what a list shows tells the list to cut.
            found.description =
                description.first(qMin(description.size(), ShownText::MaxLength + 1)).toByteArray();
        }
        hits.push_back(std::move(found));
    }
    return hits;
}
