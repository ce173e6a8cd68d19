#include "items/RecordOfItem.h"

#include "storage/LineBuffer.h"

qsizetype findRecordOfItem(const LineBuffer &buffer, QByteArrayView name)
{
    qsizetype next = 0;
    const qsizetype record = seekRecordOfItem([&] { return buffer.line(next++); }, name);
    return record < 0 ? -1 : record * 3;
}
