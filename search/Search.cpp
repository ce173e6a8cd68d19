#include "search/Search.h"

#include "core/Guarded.h"
#include "core/MainState.h"
#include "search/LowerCase.h"
#include "search/RecordHits.h"
#include "storage/Cp1250.h"
#include "storage/KwibError.h"
#include "storage/LineBuffer.h"
#include "storage/RecordFormat.h"
#include "storage/WalkedLines.h"

#include <QHash>
#include <vector>

namespace
{

// The matched names, collected to fill the list in one go. Every entry of a name ends up with the
// flag of the last matching record of that name, as rescanning the list after each match would give.
class Matches
{
public:
    qsizetype count() const { return qsizetype(m_entries.size()); }

    // An unreadable flag still leaves its entry in the list, unchecked; returns whether the flag
    // was read.
    bool add(const QByteArray &name, QByteArrayView flag)
    {
        m_entries.push_back({name, false});
        const std::optional<bool> checked = Record::readFlag(flag);
        if (!checked) {
            m_lastUnread = true;
            return false;
        }
        m_lastFlag.insert(name, *checked);
        return true;
    }

    std::vector<SortedListModel::Entry> take()
    {
        const size_t read = m_entries.size() - (m_lastUnread ? 1 : 0);
        for (size_t i = 0; i < read; ++i)
            m_entries[i].checked = m_lastFlag.value(m_entries[i].text);
        return std::move(m_entries);
    }

private:
    std::vector<SortedListModel::Entry> m_entries;
    QHash<QByteArray, bool> m_lastFlag;
    bool m_lastUnread = false;
};

// Goes from one record holding the text to the next instead of through every record: only those
// need their name line read. The gauge and the count panel end where a walk through every record
// would leave them, also when an unreadable flag ends the walk.
void walkRecords(MainState &state, QByteArrayView bytes, const std::vector<RecordHit> &hits,
                 const WalkedLines::Stop &stop, Matches &matches)
{
    for (const RecordHit &hit : hits) {
        if (hit.nameStart >= stop.position)
            break;
        state.searchHit = 1;
        state.lineText = WalkedLines::line(bytes, hit.nameStart).toByteArray();
        state.splitLineText();
        const qsizetype before = matches.count();
        if (!matches.add(state.lineBeforeMarker, state.lineAfterMarker)) {
            state.searchGauge.setProgress(int(hit.record + 1));
            state.setCount(before);
            throw KwibError(Record::invalidFlagMessage(state.lineAfterMarker));
        }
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

        const QByteArray read = LineBuffer::readFile(path);
        RecordScan scan = findRecordHits(read, searched, ignoreCase);
        const qsizetype lines = scan.lineEnds.bufferLines();
        if (lines == 0) {
            state.searchGauge.setMaximum(1);
            state.searchGauge.setProgress(1);
        } else {
            state.searchGauge.setMaximum(int(lines / 3));
        }
        // Files the program wrote hold no stray CR; any other is searched again without them.
        QByteArray walked = read;
        if (WalkedLines::holdsStrayCr(scan.lineEnds.counts())) {
            walked = WalkedLines::withoutStrayCr(read);
            scan = findRecordHits(walked, searched, ignoreCase);
        }
        const WalkedLines::Stop stop = WalkedLines::walkStop(walked, scan.lineEnds.counts());

        Matches matches;
        try {
            walkRecords(state, walked, scan.hits, stop, matches);
        } catch (const KwibError &) {
            // A hit must not carry over into the next search.
            state.searchHit = 0;
            state.itemList.assign(matches.take());
            throw;
        }
        state.itemList.assign(matches.take());
        if (state.itemList.count() == 0)
            ports.information(QStringLiteral("Szukanie zakończone !"));
    });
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
