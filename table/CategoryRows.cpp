/*
 * Walks the file once, packs each record's start and check mark into one number, and finds texts
 * again by going from a row to its start.
 */
#include "table/CategoryRows.h"

#include "core/FlagError.h"
#include "format/RecordFormat.h"

#include <algorithm>

CategoryRows::CategoryRows() : CategoryRows(QByteArray()) {}

CategoryRows::CategoryRows(QByteArray bytes) : m_file(CategoryFile::forReading(std::move(bytes)))
{
    m_rows.reserve(size_t(m_file.recordCount()));
    m_end = m_file.walkEnd();
    for (const CategoryRecord &record : m_file) {
        const std::optional<bool> checked = Record::readFlag(record.flag());
        if (!checked) {
            m_end = record.start;
            m_flagError = invalidFlagMessage(record.flag());
            break;
        }
        // A checked record at 40 is stored as 81: 81 >> 1 gives back 40, and 81 & 1 the mark.
        m_rows.push_back(quint64(record.start) << 1 | quint64(*checked));
    }
}

CategoryRecord CategoryRows::record(qsizetype row) const
{
    return *m_file.recordAt(start(row), row);
}

QByteArrayView CategoryRows::text(qsizetype row, int text) const
{
    const CategoryRecord r = record(row);
    return text == 0 ? r.name() : r.descriptions()[size_t(text - 1)];
}

qsizetype CategoryRows::rowAt(qsizetype pos) const
{
    // Starts grow with the rows, and the check mark below them never reorders two of them.
    const auto after = std::upper_bound(m_rows.begin(), m_rows.end(), quint64(pos) << 1 | 1);
    // With starts 0 and 40, pos 39 searches for 79, below the second row's 80 or 81, so one entry
    // is counted and the row is 0.
    return qsizetype(after - m_rows.begin()) - 1;
}
