#include "browse/LoadCategory.h"

#include "core/FlagError.h"
#include "core/Guarded.h"
#include "core/MainState.h"
#include "disk/FreedMemory.h"
#include "disk/InputFile.h"
#include "disk/KwibError.h"
#include "format/LineEnds.h"
#include "format/RecordFormat.h"
#include "format/WalkedLines.h"
#include "lists/ListedNames.h"

#include <limits>

namespace
{

int gaugeValue(qsizetype n)
{
    return int(qMin<qsizetype>(n, std::numeric_limits<int>::max()));
}

// How far the walk got; the state shows it whether the walk ended or failed.
struct Walk {
    ListedNames names;
    qsizetype recordsRead = 0;
    // Null until a name line is read.
    QByteArrayView lastNameLine;
    bool ended = false;
};

void walkRecords(Walk &walk)
{
    const QByteArrayView bytes = walk.names.bytes();
    for (qsizetype at = 0;;) {
        const QByteArrayView line = WalkedLines::line(bytes, at);
        if (line.isEmpty())
            break;
        walk.lastNameLine = line;
        const Record::Split parts = Record::split(line);
        walk.names.add(at, parts.beforeMarker.size());
        walk.names.setLastFlag(readFlagOrThrow(parts.afterMarker));
        // From the name line's end its line end is found at once.
        at = WalkedLines::nextLine(bytes, at + line.size());
        for (int i = 0; i < 2; ++i)
            at = WalkedLines::nextLine(bytes, at);
        ++walk.recordsRead;
    }
    walk.ended = true;
}

void show(MainState &state, Walk &walk)
{
    // Read before the list takes the names: the last line is still whole until then.
    if (!walk.lastNameLine.isNull()) {
        state.lineText = walk.lastNameLine.toByteArray();
        state.splitLineText();
    }
    state.itemList.assign(std::move(walk.names));
    if (walk.ended)
        state.lineText.clear();
    // The gauge and the count show the last record read whole; an empty first line shows none.
    if (walk.recordsRead > 0) {
        state.loadGauge.setProgress(gaugeValue(walk.recordsRead + 1));
        state.setCount(walk.recordsRead);
    } else if (walk.ended) {
        state.setCount(0);
    }
}

void walkAndShow(MainState &state, QByteArray bytes)
{
    LineEndCounter counter;
    counter.add(bytes);
    const qsizetype lines = counter.bufferLines();
    if (lines == 0) {
        state.loadGauge.setMaximum(1);
        state.loadGauge.setProgress(gaugeValue(state.itemList.count() + 1));
        state.setCount(0);
        return;
    }
    state.loadGauge.setMaximum(gaugeValue(lines / 3));
    // A walk drops lone CRs; files the program wrote hold none.
    if (WalkedLines::holdsStrayCr(counter.counts()))
        bytes = WalkedLines::withoutStrayCr(std::move(bytes));
    Walk walk{ListedNames(std::move(bytes)), 0, {}, false};
    // What the walk reached is on screen before its error is reported.
    try {
        walkRecords(walk);
    } catch (const KwibError &) {
        show(state, walk);
        throw;
    }
    show(state, walk);
}

} // namespace

void loadCategory(MainState &state, Ports &ports)
{
    if (!state.categoryFileExists())
        return;
    const QByteArray path = state.categoryPath();
    state.itemList.clear();
    state.clearCurrentItem();
    state.clearLabels();
    // The file is read once; its names stay in the block it was read into.
    guarded(ports, [&] { walkAndShow(state, readCategoryFile(path)); });
    returnFreedMemory();
}
