#include "items/RecordOfItem.h"

#include "core/Guarded.h"
#include "core/MainState.h"
#include "storage/LineBuffer.h"

FoundRecord findRecordOfItem(QByteArrayView bytes, QByteArrayView name)
{
    qsizetype lastStart = 0;
    qsizetype next = 0;
    QByteArray scratch;
    const auto readLine = [&] {
        const WalkLineRange line = WalkRanges::lineAt(bytes, next);
        lastStart = next;
        next = line.end;
        return WalkRanges::text(bytes, line, scratch);
    };
    if (seekRecordOfItem(readLine, name) < 0)
        return std::nullopt;
    return WalkRanges::recordAt(bytes, lastStart);
}

std::optional<FoundRecord> loadRecordOfCurrentItem(MainState &state, Ports &ports)
{
    LineBuffer &buffer = state.editBuffer;
    FoundRecord at;
    if (!guarded(ports, [&] {
            buffer.clear();
            buffer.load(state.categoryPath());
            at = findRecordOfItem(buffer.text(), state.currentItem);
        }))
        return std::nullopt;
    return at;
}
