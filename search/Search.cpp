#include "search/Search.h"

#include "app/Guarded.h"
#include "app/MainState.h"
#include "search/LowerCase.h"
#include "search/TextFinder.h"
#include "search/WalkedBytes.h"
#include "storage/CategoryPaths.h"
#include "storage/Cp1250.h"
#include "storage/KwibError.h"
#include "storage/LineBuffer.h"
#include "storage/RecordFormat.h"

#include <cstring>
#include <QFile>
#include <QHash>
#include <vector>

namespace
{

// One line of the walked bytes, [start, end) without its line end; the next line starts at next.
struct WalkedLine {
    qsizetype start;
    qsizetype end;
    qsizetype next;
};

WalkedLine lineAt(const QByteArray &bytes, qsizetype from)
{
    const char *data = bytes.constData();
    const qsizetype size = bytes.size();
    const void *lf = from < size ? std::memchr(data + from, '\n', size_t(size - from)) : nullptr;
    if (!lf)
        return {from, size, size};
    const qsizetype at = static_cast<const char *>(lf) - data;
    return {from, at > from && data[at - 1] == '\r' ? at - 1 : at, at + 1};
}

// Read whole, so the gauge's count and the walk come from one read.
QByteArray readCategory(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw KwibError(QStringLiteral("Cannot open file %1").arg(path));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw KwibError(QStringLiteral("Cannot open file %1").arg(path));
    return bytes;
}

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
bool walkRecords(MainState &state, const QByteArray &bytes, TextFinder &finder, Matches &matches)
{
    bool anyRecord = false;
    // The count text only changes with a match; composing it for every record would cost more than
    // the comparisons.
    qsizetype countShown = -1;
    for (qsizetype at = 0;;) {
        const WalkedLine name = lineAt(bytes, at);
        if (name.start == name.end)
            break;
        anyRecord = true;
        state.searchGauge.setProgress(state.searchGauge.progress() + 1);
        const WalkedLine third = lineAt(bytes, lineAt(bytes, name.next).next);
        // The text holds no line end, so when found among the record's lines it lies inside one.
        if (finder.within(name.start, third.end))
            state.SearchHit = 1;
        if (state.SearchHit == 1) {
            state.LineText = bytes.mid(name.start, name.end - name.start);
            state.Odczyt();
            matches.add(state.LinePart1, state.LinePart2);
        }
        if (matches.count() != countShown) {
            countShown = matches.count();
            state.setCount(countShown);
        }
        state.SearchHit = 0;
        at = third.next;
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

        const QByteArray read = readCategory(path);
        const qsizetype lines = LineBuffer::countLines(read);
        if (lines == 0) {
            state.searchGauge.setMaximum(1);
            state.searchGauge.setProgress(1);
        } else {
            state.searchGauge.setMaximum(int(lines / 3));
        }

        const QByteArray bytes = withoutStrayCr(read);
        TextFinder finder(ignoreCase ? LowerCase::lowered(bytes) : bytes, text);
        Matches matches;
        bool anyRecord = false;
        try {
            anyRecord = walkRecords(state, bytes, finder, matches);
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
