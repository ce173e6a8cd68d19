#include "format/CategoryFile.h"

#include "format/LineStarts.h"
#include "format/RecordFormat.h"

namespace
{

LineEndCounter counted(QByteArrayView bytes)
{
    LineEndCounter counter;
    counter.add(bytes);
    return counter;
}

// Writes the bytes without their stray CRs to out, which may be where they lie, and gives where
// the writing ended.
char *copyWithoutStrayCrs(QByteArrayView bytes, char *out)
{
    const char *end = bytes.data() + bytes.size();
    for (const char *p = bytes.data(); p < end; ++p) {
        const bool stray = *p == '\r' && (p + 1 == end || p[1] != '\n');
        if (!stray)
            *out++ = *p;
    }
    return out;
}

bool holdsStrayCrs(const LineEndCounts &counts)
{
    return counts.cr != counts.crLf;
}

// The line starting at start: where its line end begins, and where the next line starts. In text
// without stray CRs a CR only stands before an LF.
LineRange lineAt(QByteArrayView bytes, qsizetype start)
{
    const qsizetype size = bytes.size();
    if (start >= size)
        return {size, size, size};
    const qsizetype end = LineStarts::nextLineStart(bytes, start);
    if (bytes[end - 1] != '\n')
        return {start, size, size};
    const qsizetype lf = end - 1;
    const qsizetype textEnd = lf > start && bytes[lf - 1] == '\r' ? lf - 1 : lf;
    return {start, textEnd, end};
}

} // namespace

QByteArrayView CategoryRecord::name() const
{
    return Record::split(lines[0]).beforeMarker;
}

QByteArrayView CategoryRecord::flag() const
{
    return Record::split(lines[0]).afterMarker;
}

std::array<QByteArrayView, 4> CategoryRecord::descriptions() const
{
    const Record::Split first = Record::split(lines[1]);
    const Record::Split second = Record::split(lines[2]);
    return {first.beforeMarker, first.afterMarker, second.beforeMarker, second.afterMarker};
}

CategoryFile::CategoryFile(QByteArray bytes) : CategoryFile(bytes, counted(bytes)) {}

CategoryFile::CategoryFile(QByteArray bytes, const LineEndCounter &counted)
{
    const LineEndCounts &counts = counted.counts();
    if (holdsStrayCrs(counts)) {
        m_text = QByteArray(bytes.size() - (counts.cr - counts.crLf), Qt::Uninitialized);
        copyWithoutStrayCrs(bytes, m_text.data());
        m_rawBytes = std::move(bytes);
    } else {
        m_text = std::move(bytes);
    }
    readCounts(counted);
}

CategoryFile CategoryFile::forReading(QByteArray bytes)
{
    const LineEndCounter counter = counted(bytes);
    return forReading(std::move(bytes), counter);
}

CategoryFile CategoryFile::forReading(QByteArray bytes, const LineEndCounter &counted)
{
    if (holdsStrayCrs(counted.counts()))
        bytes.truncate(copyWithoutStrayCrs(bytes, bytes.data()) - bytes.constData());
    CategoryFile file;
    file.m_text = std::move(bytes);
    file.readCounts(counted);
    return file;
}

void CategoryFile::readCounts(const LineEndCounter &counted)
{
    m_view = m_text;
    m_heldStrayCrs = holdsStrayCrs(counted.counts());
    m_bufferLines = counted.bufferLines();
    findWalkEnd(counted.counts());
}

void CategoryFile::findWalkEnd(const LineEndCounts &counts)
{
    const qsizetype size = m_view.size();
    // Past the end every line reads empty, so a walk that meets no empty line stops there. Dropping
    // stray CRs leaves the LFs, and makes no LF stand before a line end that did not already.
    const qsizetype lines = counts.lf + (size > 0 && m_view.back() != '\n' ? 1 : 0);
    m_walkEnd = size;
    m_recordCount = (lines + 2) / 3;
    if (counts.lfBeforeLineEnd == 0 && lineAt(m_view, 0).textEnd > 0)
        return;
    qsizetype number = 0;
    for (qsizetype start = 0, next = 0; start < size; start = next, ++number) {
        const CategoryRecord record = readRecord(number, start, next);
        if (record.lines[0].isEmpty()) {
            m_walkEnd = start;
            m_recordCount = number;
            return;
        }
    }
}

CategoryRecord CategoryFile::readRecord(qsizetype number, qsizetype start, qsizetype &next) const
{
    CategoryRecord record;
    record.number = number;
    record.start = start;
    for (QByteArrayView &line : record.lines) {
        const LineRange range = lineAt(m_view, start);
        line = m_view.sliced(range.start, range.textEnd - range.start);
        start = range.end;
    }
    next = start;
    return record;
}

CategoryFile::Iterator::Iterator(const CategoryFile &file, qsizetype number, qsizetype start) : m_file(&file)
{
    m_record.number = number;
    if (number < file.m_recordCount)
        m_record = file.readRecord(number, start, m_next);
}

CategoryFile::Iterator &CategoryFile::Iterator::operator++()
{
    const qsizetype number = m_record.number + 1;
    if (number < m_file->m_recordCount)
        m_record = m_file->readRecord(number, m_next, m_next);
    else
        m_record = {number, m_file->m_walkEnd, {}};
    return *this;
}

std::optional<CategoryRecord> CategoryFile::recordOfItem(QByteArrayView name) const
{
    for (const CategoryRecord &record : *this) {
        if (Record::isNameLineOf(record.lines[0], name))
            return record;
    }
    return std::nullopt;
}

std::optional<CategoryRecord> CategoryFile::firstRecordNamed(QByteArrayView name) const
{
    qsizetype number = 0;
    for (qsizetype start = 0, next = 0; start < m_view.size(); start = next, ++number) {
        const CategoryRecord record = readRecord(number, start, next);
        if (record.name() == name)
            return record;
    }
    return std::nullopt;
}

std::optional<CategoryRecord> CategoryFile::recordAt(qsizetype start, qsizetype number) const
{
    if (number >= m_recordCount)
        return std::nullopt;
    qsizetype next = 0;
    return readRecord(number, start, next);
}

RecordRanges CategoryFile::ranges(const CategoryRecord &record) const
{
    qsizetype start = record.start;
    // Only a file kept with its stray CRs lies elsewhere in its bytes than in its text: its lines
    // are counted off in the bytes, once for the one record a command rewrites.
    if (!m_rawBytes.isNull()) {
        start = 0;
        for (qsizetype line = 0; line < 3 * record.number; ++line)
            start = lineAt(m_rawBytes, start).end;
    }
    RecordRanges ranges;
    for (LineRange &range : ranges) {
        range = lineAt(bytes(), start);
        start = range.end;
    }
    return ranges;
}
