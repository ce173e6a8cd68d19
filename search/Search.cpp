#include "search/Search.h"

#include "app/Guarded.h"
#include "app/MainState.h"
#include "search/LowerCase.h"
#include "storage/CategoryPaths.h"
#include "storage/Cp1250.h"
#include "storage/KwibError.h"
#include "storage/LineBuffer.h"
#include "storage/RecordFormat.h"
#include "storage/WalkReader.h"

#include <QByteArrayMatcher>
#include <QHash>
#include <vector>

namespace
{

// Whether a raw record line holds the search text; the matcher is prepared once per search.
class LineTest
{
public:
    LineTest(const QByteArray &text, bool ignoreCase)
        : m_matcher(text), m_empty(text.isEmpty()), m_ignoreCase(ignoreCase)
    {
    }

    bool holds(QByteArrayView line)
    {
        if (m_empty)
            return false;
        if (!m_ignoreCase)
            return m_matcher.indexIn(line) >= 0;
        m_lowered.resize(line.size());
        char *out = m_lowered.data();
        for (const char c : line)
            *out++ = LowerCase::lower(c);
        return m_matcher.indexIn(m_lowered) >= 0;
    }

private:
    QByteArrayMatcher m_matcher;
    bool m_empty;
    bool m_ignoreCase;
    QByteArray m_lowered;
};

// The matched names, collected to fill the list in one go. Every entry of a name ends up with the
// flag of the last matching record of that name, as rescanning the list after each match would give.
class Matches
{
public:
    qsizetype count() const { return qsizetype(m_entries.size()); }

    // An unreadable flag still leaves its entry in the list, unchecked, and ends the walk.
    void add(const QByteArray &name, QByteArrayView flag)
    {
        m_entries.push_back({name, false});
        const std::optional<bool> checked = Record::readFlag(flag);
        if (!checked) {
            m_lastUnread = true;
            throw KwibError(Record::invalidFlagMessage(flag));
        }
        m_lastFlag.insert(name, *checked);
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

// Returns whether any record was read.
bool walkRecords(MainState &state, WalkReader &reader, LineTest &test, Matches &matches)
{
    bool anyRecord = false;
    // The count text only changes with a match; composing it for every record would cost more than
    // the comparisons.
    qsizetype countShown = -1;
    for (;;) {
        const QByteArray nameLine = reader.readLine().toByteArray();
        if (nameLine.isEmpty())
            break;
        anyRecord = true;
        state.searchGauge.setProgress(state.searchGauge.progress() + 1);
        if (test.holds(nameLine))
            state.SearchHit = 1;
        if (test.holds(reader.readLine()))
            state.SearchHit = 1;
        if (test.holds(reader.readLine()))
            state.SearchHit = 1;
        if (state.SearchHit == 1) {
            state.LineText = nameLine;
            state.Odczyt();
            matches.add(state.LinePart1, state.LinePart2);
        }
        if (matches.count() != countShown) {
            countShown = matches.count();
            state.setCount(countShown);
        }
        state.SearchHit = 0;
    }
    return anyRecord;
}

void runSearch(MainState &state, Ports &ports, const QByteArray &text, bool ignoreCase)
{
    if (!CategoryPaths::categoryExists(state.StartDir, state.CurrentCategory))
        return;
    const QString path = state.categoryPath();
    guarded(ports, [&] {
        state.searchGauge.setProgress(0);
        state.itemList.clear();
        state.clearLabels();
        state.CurrentItem.clear();

        const qsizetype lines = LineBuffer::countFileLines(path);
        if (lines == 0) {
            state.searchGauge.setMaximum(1);
            state.searchGauge.setProgress(1);
        } else {
            state.searchGauge.setMaximum(int(lines / 3));
        }

        WalkReader reader(path);
        LineTest test(text, ignoreCase);
        Matches matches;
        bool anyRecord = false;
        try {
            anyRecord = walkRecords(state, reader, test, matches);
        } catch (const KwibError &) {
            // A hit must not carry over into the next search.
            state.SearchHit = 0;
            state.itemList.assign(matches.take());
            throw;
        }
        state.itemList.assign(matches.take());
        if (!anyRecord)
            state.setCount(0);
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
