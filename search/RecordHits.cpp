#include "search/RecordHits.h"

#include "search/LowerCase.h"
#include "search/TextFinder.h"
#include "storage/WalkedLines.h"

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
    const TextFinder finder(text);
    RecordScan scan;
    QByteArray &lowered = scan.lowered;
    if (ignoreCase)
        lowered.resize(bytes.size());
    const QByteArrayView tested = ignoreCase ? QByteArrayView(lowered) : QByteArrayView(bytes);
    qsizetype loweredTo = 0;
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
        if (ignoreCase && loweredTo < searchEnd) {
            LowerCase::lowerInto(QByteArrayView(bytes).sliced(loweredTo, searchEnd - loweredTo),
                                 lowered.data() + loweredTo);
            loweredTo = searchEnd;
        }
        for (qsizetype found; from < end && (found = finder.find(tested.first(searchEnd), from)) >= 0;) {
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
