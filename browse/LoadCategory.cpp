#include "browse/LoadCategory.h"

#include "browse/ItemEntries.h"
#include "core/Guarded.h"
#include "core/MainState.h"
#include "storage/KwibError.h"
#include "storage/LineBuffer.h"
#include "storage/RecordFormat.h"
#include "storage/WalkReader.h"

#include <cstring>
#include <limits>

namespace
{

int gaugeValue(qsizetype n)
{
    return int(qMin<qsizetype>(n, std::numeric_limits<int>::max()));
}

// How far the walk got; the state shows it whether the walk ended or failed.
struct Walk {
    ItemEntries entries;
    qsizetype recordsRead = 0;
    QByteArray lastNameLine;
    bool ended = false;
};

void walkRecords(WalkReader &reader, Walk &walk)
{
    for (;;) {
        const QByteArrayView line = reader.readLine();
        if (line.isEmpty())
            break;
        // Copied into the same buffer every time: only the last one is ever shown.
        walk.lastNameLine.resize(line.size());
        std::memcpy(walk.lastNameLine.data(), line.data(), size_t(line.size()));
        const Record::Split parts = Record::split(walk.lastNameLine);
        walk.entries.add(parts.beforeMarker.toByteArray());
        walk.entries.setLastFlag(Record::readFlagOrThrow(parts.afterMarker));
        reader.readLine();
        reader.readLine();
        ++walk.recordsRead;
    }
    walk.ended = true;
}

void show(MainState &state, Walk &walk)
{
    state.itemList.assign(walk.entries.take());
    if (!walk.lastNameLine.isNull()) {
        state.lineText = walk.lastNameLine;
        state.splitLineText();
    }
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

} // namespace

void loadCategory(MainState &state, Ports &ports)
{
    if (!state.categoryFileExists())
        return;
    const QByteArray path = state.categoryPath();
    state.itemList.clear();
    state.clearCurrentItem();
    state.clearLabels();

    guarded(ports, [&] {
        const qsizetype lines = LineBuffer::countFileLines(path);
        if (lines == 0) {
            state.loadGauge.setMaximum(1);
            state.loadGauge.setProgress(gaugeValue(state.itemList.count() + 1));
            state.setCount(0);
            return;
        }
        state.loadGauge.setMaximum(gaugeValue(lines / 3));
        WalkReader reader(path);
        Walk walk;
        walk.entries.reserve(lines / 3 + 1);
        // What the walk reached is on screen before its error is reported.
        try {
            walkRecords(reader, walk);
        } catch (const KwibError &) {
            show(state, walk);
            throw;
        }
        show(state, walk);
    });
}
