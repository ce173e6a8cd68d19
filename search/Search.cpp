#include "search/Search.h"

#include "core/FlagError.h"
#include "core/Guarded.h"
#include "core/MainState.h"
#include "disk/FreedMemory.h"
#include "disk/InputFile.h"
#include "disk/KwibError.h"
#include "format/Cp1250.h"
#include "format/LineBuffer.h"
#include "format/RecordFormat.h"
#include "format/WalkedLines.h"
#include "lists/ListedNames.h"
#include "search/LowerCase.h"
#include "search/RecordHits.h"
#include "search/TextFinder.h"

#include <vector>

namespace
{

// Goes from one record holding the text to the next instead of through every record: only those
// need their name line read. The gauge and the count panel end where a walk through every record
// would leave them, also when an unreadable flag ends the walk.
void walkRecords(MainState &state, const std::vector<RecordHit> &hits, const WalkedLines::Stop &stop,
                 ListedNames &matches)
{
    const QByteArrayView bytes = matches.bytes();
    for (const RecordHit &hit : hits) {
        if (hit.nameStart >= stop.position)
            break;
        state.searchHit = 1;
        state.lineText = WalkedLines::line(bytes, hit.nameStart).toByteArray();
        state.splitLineText();
        const qsizetype before = matches.count();
        // An unreadable flag still leaves its entry in the list, unchecked.
        matches.add(hit.nameStart, state.lineBeforeMarker.size());
        const std::optional<bool> checked = Record::readFlag(state.lineAfterMarker);
        if (!checked) {
            state.searchGauge.setProgress(int(hit.record + 1));
            state.setCount(before);
            throw KwibError(invalidFlagMessage(state.lineAfterMarker));
        }
        matches.setLastFlag(*checked);
        state.searchHit = 0;
    }
    // An empty file keeps its full bar.
    if (stop.recordsBefore > 0)
        state.searchGauge.setProgress(int(stop.recordsBefore));
    state.setCount(matches.count());
}

void runSearch(MainState &state, Ports &ports, const QByteArray &searched, bool ignoreCase)
{
    if (!state.categoryFileExists())
        return;
    const QByteArray path = state.categoryPath();
    guarded(ports, [&] {
        state.searchGauge.setProgress(0);
        state.itemList.clear();
        state.clearLabels();
        state.clearCurrentItem();

        QByteArray walked = readCategoryFile(path);
        const TextFinder finder =
            ignoreCase ? TextFinder::ignoringCase(searched) : TextFinder::matchingCase(searched);
        RecordScan scan = findRecordHits(walked, finder);
        const qsizetype lines = scan.lineEnds.bufferLines();
        if (lines == 0) {
            state.searchGauge.setMaximum(1);
            state.searchGauge.setProgress(1);
        } else {
            state.searchGauge.setMaximum(int(lines / 3));
        }
        // Files the program wrote hold no stray CR; any other is searched again without them.
        if (WalkedLines::holdsStrayCr(scan.lineEnds.counts())) {
            walked = WalkedLines::withoutStrayCr(std::move(walked));
            scan = findRecordHits(walked, finder);
        }
        const WalkedLines::Stop stop = WalkedLines::walkStop(walked, scan.lineEnds.counts());

        // The matched names stay in the block the file was read into; each entry of a name ends
        // up with the flag of the last matching record of that name.
        ListedNames matches(std::move(walked));
        try {
            walkRecords(state, scan.hits, stop, matches);
        } catch (const KwibError &) {
            // A hit must not carry over into the next search.
            state.searchHit = 0;
            state.itemList.assign(std::move(matches));
            throw;
        }
        state.itemList.assign(std::move(matches));
        if (state.itemList.count() == 0)
            ports.information(QStringLiteral("Szukanie zakończone !"));
    });
    returnFreedMemory();
}

} // namespace

void searchIgnoringCase(MainState &state, Ports &ports, QString &searchText)
{
    searchText = LowerCase::lowered(searchText);
    runSearch(state, ports, Cp1250::encode(searchText), true);
}

void searchMatchingCase(MainState &state, Ports &ports, const QString &searchText)
{
    runSearch(state, ports, Cp1250::encode(searchText), false);
}
