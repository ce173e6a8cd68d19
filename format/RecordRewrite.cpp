#include "format/RecordRewrite.h"

namespace RecordRewrite
{

QByteArray Pieces::joined() const
{
    QByteArray whole;
    whole.reserve(before.size() + record.size() + after.size());
    return whole.append(before).append(record).append(after);
}

Pieces replaced(QByteArrayView bytes, const WalkRecordRanges &record, const std::array<QByteArray, 3> &lines)
{
    Pieces result{bytes.first(record[0].start), {}, bytes.sliced(record[2].end)};
    for (size_t i = 0; i < record.size(); ++i) {
        const WalkLineRange &line = record[i];
        const bool endsWithLf =
            result.record.isEmpty() ? result.before.endsWith('\n') : result.record.endsWith('\n');
        if (line.start < bytes.size())
            result.record.append(lines[i]).append(bytes.sliced(line.textEnd, line.end - line.textEnd));
        else if (endsWithLf)
            result.record.append(lines[i]);
    }
    return result;
}

Pieces removed(QByteArrayView bytes, const WalkRecordRanges &record)
{
    return {bytes.first(record[0].start), {}, bytes.sliced(record[2].end)};
}

} // namespace RecordRewrite
