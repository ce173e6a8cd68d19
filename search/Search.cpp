#include "search/Search.h"

#include "core/FlagError.h"
#include "core/Guarded.h"
#include "core/ItemListPresenter.h"
#include "core/Session.h"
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
// need their name line read. The records walked end where a walk through every record would, also
// when an unreadable flag ends the walk.
void walkRecords(const std::vector<RecordHit> &hits, const WalkedLines::Stop &stop, SearchedCategory &found)
{
    ListedNames &matches = found.matches;
    const QByteArrayView bytes = matches.bytes();
    for (const RecordHit &hit : hits) {
        if (hit.nameStart >= stop.position)
            break;
        const QByteArray line = WalkedLines::line(bytes, hit.nameStart).toByteArray();
        const Record::Split parts = Record::split(line);
        // An unreadable flag still leaves its entry in the list, unchecked.
        matches.add(hit.nameStart, parts.beforeMarker.size());
        const std::optional<bool> checked = Record::readFlag(parts.afterMarker);
        if (!checked) {
            found.recordsWalked = hit.record + 1;
            found.cutShort = true;
            throw KwibError(invalidFlagMessage(parts.afterMarker));
        }
        matches.setLastFlag(*checked);
    }
    found.recordsWalked = stop.recordsBefore;
}

void runSearch(Session &session, ItemListPresenter &presenter, Ports &ports, const QByteArray &searched,
               bool ignoreCase)
{
    const std::optional<QByteArray> path = session.existingCategoryPath();
    if (!path)
        return;
    guarded(ports, [&] {
        presenter.searchStarted();
        session.clearCurrentItem();

        QByteArray walked = readCategoryFile(*path);
        const TextFinder finder =
            ignoreCase ? TextFinder::ignoringCase(searched) : TextFinder::matchingCase(searched);
        RecordScan scan = findRecordHits(walked, finder);
        const qsizetype lines = scan.lineEnds.bufferLines();
        // Files the program wrote hold no stray CR; any other is searched again without them.
        if (WalkedLines::holdsStrayCr(scan.lineEnds.counts())) {
            walked = WalkedLines::withoutStrayCr(std::move(walked));
            scan = findRecordHits(walked, finder);
        }
        const WalkedLines::Stop stop = WalkedLines::walkStop(walked, scan.lineEnds.counts());

        // The matched names stay in the block the file was read into; each entry of a name ends
        // up with the flag of the last matching record of that name.
        SearchedCategory found{lines, ListedNames(std::move(walked)), 0, false};
        try {
            walkRecords(scan.hits, stop, found);
        } catch (const KwibError &) {
            presenter.searched(std::move(found));
            throw;
        }
        presenter.searched(std::move(found));
        if (presenter.itemList().count() == 0)
            ports.information(QStringLiteral("Szukanie zakończone !"));
    });
    returnFreedMemory();
}

} // namespace

void searchIgnoringCase(Session &session, ItemListPresenter &presenter, Ports &ports, QString &searchText)
{
    searchText = LowerCase::lowered(searchText);
    runSearch(session, presenter, ports, Cp1250::encode(searchText), true);
}

void searchMatchingCase(Session &session, ItemListPresenter &presenter, Ports &ports,
                        const QString &searchText)
{
    runSearch(session, presenter, ports, Cp1250::encode(searchText), false);
}
