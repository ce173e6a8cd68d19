#include "items/RecordOfItem.h"

#include "core/Guarded.h"
#include "core/MainState.h"
#include "storage/LineBuffer.h"

qsizetype findRecordOfItem(const LineBuffer &buffer, QByteArrayView name)
{
    qsizetype next = 0;
    const qsizetype record = seekRecordOfItem([&] { return buffer.line(next++); }, name);
    return record < 0 ? -1 : record * 3;
}

std::optional<qsizetype> loadRecordOfCurrentItem(MainState &state, Ports &ports)
{
    LineBuffer &buffer = state.editBuffer;
    qsizetype at = -1;
    if (!guarded(ports, [&] {
            buffer.clear();
            buffer.load(state.categoryPath());
            at = findRecordOfItem(buffer, state.currentItem);
        }))
        return std::nullopt;
    return at;
}
