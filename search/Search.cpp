#include "search/Search.h"

#include "core/FlagError.h"
#include "core/Guarded.h"
#include "core/ItemListPresenter.h"
#include "core/Session.h"
#include "disk/FreedMemory.h"
#include "disk/InputFile.h"
#include "disk/KwibError.h"
#include "format/CategoryFile.h"
#include "format/Cp1250.h"
#include "format/LowerCase.h"
#include "format/RecordFormat.h"
#include "format/TextFinder.h"
#include "lists/ListedNames.h"
#include "search/RecordHits.h"

#include <vector>

namespace
{

// Goes from one record holding the text to the next instead of through every record: only those
// need their name line read. The records walked end where a walk through every record would, also
// when an unreadable flag ends the walk.
void walkRecords(const CategoryFile &file, const std::vector<RecordHit> &hits, SearchedCategory &found)
{
    for (const RecordHit &hit : hits) {
        const std::optional<CategoryRecord> record = file.recordAt(hit.nameStart, hit.record);
        if (!record)
            break;
        // An unreadable flag still leaves its entry in the list, unchecked.
        found.matches.add(record->start, record->name().size());
        const std::optional<bool> checked = Record::readFlag(record->flag());
        if (!checked) {
            found.recordsWalked = hit.record + 1;
            found.cutShort = true;
            throw KwibError(invalidFlagMessage(record->flag()));
        }
        found.matches.setLastFlag(*checked);
    }
    found.recordsWalked = file.recordCount();
}

void runSearch(Session &session, ItemListPresenter &presenter, Ports &ports, const TextFinder &finder)
{
    const std::optional<QByteArray> path = session.existingCategoryPath();
    if (!path)
        return;
    guarded(ports, [&] {
        presenter.searchStarted();
        session.clearCurrentItem();

        QByteArray bytes = readCategoryFile(*path);
        RecordScan scan = findRecordHits(bytes, finder);
        CategoryFile file = CategoryFile::forReading(std::move(bytes), scan.lineEnds);
        // Files the program wrote hold no stray CR; any other is searched again as the walk reads it.
        if (file.heldStrayCrs())
            scan = findRecordHits(file.text(), finder);

        // The matched names stay in the block the file was read into; each entry of a name ends
        // up with the flag of the last matching record of that name.
        SearchedCategory found{file.bufferLines(), ListedNames(file.takeText()), 0, false};
        try {
            walkRecords(file, scan.hits, found);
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
    runSearch(session, presenter, ports, TextFinder::ignoringCase(Cp1250::encode(searchText)));
}

void searchMatchingCase(Session &session, ItemListPresenter &presenter, Ports &ports,
                        const QString &searchText)
{
    runSearch(session, presenter, ports, TextFinder::matchingCase(Cp1250::encode(searchText)));
}
