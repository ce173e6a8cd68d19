/*
 * Builds new file bytes by copying what lies before and after a record's three lines, with the new
 * texts or nothing between.
 */
#include "storage/RecordRewrite.h"

namespace RecordRewrite
{

QByteArray replaced(QByteArrayView bytes, const WalkRecordRanges &record,
                    const std::array<QByteArray, 3> &lines)
{
    QByteArray result = bytes.first(record[0].start).toByteArray();
    for (size_t i = 0; i < record.size(); ++i) {
        const WalkLineRange &line = record[i];
        // Rewriting a file of "a" and an LF with x, y, z gives x, LF, y: y follows an LF, z does
        // not.
        if (line.start < bytes.size())
            result.append(lines[i]).append(bytes.sliced(line.textEnd, line.end - line.textEnd));
        else if (result.endsWith('\n'))
            result.append(lines[i]);
    }
    return result.append(bytes.sliced(record[2].end));
}

QByteArray removed(QByteArrayView bytes, const WalkRecordRanges &record)
{
    return bytes.first(record[0].start).toByteArray().append(bytes.sliced(record[2].end));
}

} // namespace RecordRewrite
