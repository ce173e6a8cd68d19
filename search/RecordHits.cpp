#include "search/RecordHits.h"

#include "format/WalkedLines.h"
#include "search/TextFinder.h"

#include <algorithm>

namespace
{

qsizetype nameLineStart(QByteArrayView bytes, qsizetype found, qsizetype lineIndex)
{
    qsizetype start = WalkedLines::lineStart(bytes, found);
    for (qsizetype back = lineIndex % 3; back > 0; --back)
        start = WalkedLines::lineStart(bytes, start - 1);
    return start;
}

} // namespace

RecordScan findRecordHits(const QByteArray &bytes, const QByteArray &text, bool ignoreCase, qsizetype piece)
{
    const TextFinder finder(text, ignoreCase);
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
            const qsizetype nameStart = nameLineStart(bytes, found, line);
            scan.hits.push_back({nameStart, line / 3});
            from = WalkedLines::nextLine(
                bytes, WalkedLines::nextLine(bytes, WalkedLines::nextLine(bytes, nameStart)));
        }
        // Whatever starts in this piece has been found.
        from = std::max(from, end);
        countTo(end);
    }
    return scan;
}
