#include "search/RecordHits.h"

#include "format/LineStarts.h"
#include "format/TextFinder.h"

#include <algorithm>

RecordScan findRecordHits(const QByteArray &bytes, const TextFinder &finder, qsizetype piece)
{
    RecordScan scan;
    // Counting runs up to each text found, so the count of LFs so far numbers its line.
    qsizetype counted = 0;
    const auto countTo = [&](qsizetype pos) {
        scan.lineEnds.add(QByteArrayView(bytes).sliced(counted, pos - counted));
        counted = pos;
    };
    qsizetype from = 0;
    for (qsizetype start = 0; start < bytes.size(); start += piece) {
        const qsizetype end = std::min(bytes.size(), start + piece);
        // A text starting in this piece may end in the next one.
        const qsizetype searchEnd = std::min(bytes.size(), end + std::max<qsizetype>(finder.length() - 1, 0));
        const QByteArrayView searched = QByteArrayView(bytes).first(searchEnd);
        for (qsizetype found; from < end && (found = finder.find(searched, from)) >= 0;) {
            countTo(found);
            const qsizetype line = scan.lineEnds.counts().lf;
            qsizetype nameStart = LineStarts::lineStart(bytes, found);
            for (qsizetype back = line % 3; back > 0; --back)
                nameStart = LineStarts::lineStart(bytes, nameStart - 1);
            scan.hits.push_back({nameStart, line / 3});
            // The record is found once: the search goes on after its last line.
            from = found;
            for (qsizetype left = 3 - line % 3; left > 0; --left)
                from = LineStarts::nextLineStart(bytes, from);
        }
        // Whatever starts in this piece has been found.
        from = std::max(from, end);
        countTo(end);
    }
    return scan;
}
