/*
 * Builds a category file's new content around one record, as the bytes before it, the record's new
 * bytes and the bytes after it. The cuts come from the record's ranges in the file's own bytes, so
 * stray CRs outside the record survive a rewrite.
 */
#include "format/RecordRewrite.h"

namespace RecordRewrite
{

QByteArray Pieces::joined() const
{
    QByteArray whole;
    whole.reserve(before.size() + record.size() + after.size());
    return whole.append(before).append(record).append(after);
}

Pieces replaced(const CategoryFile &file, const CategoryRecord &record,
                const std::array<QByteArray, 3> &lines)
{
    const QByteArrayView bytes = file.bytes();
    const RecordRanges ranges = file.ranges(record);
    Pieces result{bytes.first(ranges[0].start), {}, bytes.sliced(ranges[2].end)};
    for (size_t i = 0; i < ranges.size(); ++i) {
        const LineRange &line = ranges[i];
        // A line past the file's end is added only after an LF, or it would run into the line
        // before. If the file ends right after the name line's LF, the first description line is
        // written and the second left out.
        const bool endsWithLf =
            result.record.isEmpty() ? result.before.endsWith('\n') : result.record.endsWith('\n');
        // An existing line keeps its own line end, be it LF, CR LF or none.
        if (line.start < bytes.size())
            result.record.append(lines[i]).append(bytes.sliced(line.textEnd, line.end - line.textEnd));
        else if (endsWithLf)
            result.record.append(lines[i]);
    }
    return result;
}

Pieces removed(const CategoryFile &file, const CategoryRecord &record)
{
    const QByteArrayView bytes = file.bytes();
    const RecordRanges ranges = file.ranges(record);
    return {bytes.first(ranges[0].start), {}, bytes.sliced(ranges[2].end)};
}

// Only the record is counted anew: removing three plain lines from a file of 12 gives 12 - 3 + 0 =
// 9.
qsizetype bufferLines(const CategoryFile &file, const Pieces &rewrite)
{
    const QByteArrayView bytes = file.bytes();
    const QByteArrayView old =
        bytes.sliced(rewrite.before.size(), bytes.size() - rewrite.before.size() - rewrite.after.size());
    LineEndCounter oldLines;
    oldLines.add(old);
    LineEndCounter newLines;
    newLines.add(rewrite.record);
    return file.bufferLines() - oldLines.bufferLines() + newLines.bufferLines();
}

} // namespace RecordRewrite
