#pragma once

#include "format/LineEnds.h"

#include <array>
#include <iterator>
#include <optional>
#include <QByteArray>
#include <QByteArrayView>

// Where a walk line lies in the file's own bytes, so a rewrite changes the record every reader
// showed. A line starts at the file's start or right after an LF; its text runs up to its line end,
// an LF or a CR LF, and may hold stray CRs the walk drops. Past the end of the file a line is empty
// and starts, ends its text and ends at the file's size.
struct LineRange {
    qsizetype start = 0;
    // Where the line end begins; the file's size when none follows.
    qsizetype textEnd = 0;
    // Just past the line end.
    qsizetype end = 0;

    bool operator==(const LineRange &other) const
    {
        return start == other.start && textEnd == other.textEnd && end == other.end;
    }
};

using RecordRanges = std::array<LineRange, 3>;

// One record as the walk reads it: a name line "name<marker>flag" and two description lines
// "d1<marker>d2", "d3<marker>d4". Its texts are views into the file's walked text.
struct CategoryRecord {
    // Counted from 0 in file order.
    qsizetype number = 0;
    // Where its name line starts in the walked text.
    qsizetype start = 0;
    // The three lines without their line ends; empty past the end of the file.
    std::array<QByteArrayView, 3> lines;

    QByteArrayView name() const;
    QByteArrayView flag() const;
    std::array<QByteArrayView, 4> descriptions() const;
};

// A category file read as every walk reads it: a line ends at an LF, the CR right before it is not
// part of the line, and a CR anywhere else is dropped. Records are taken three lines at a time from
// the first line, up to the first empty line where a name line is due, or the end of the file.
// The bytes are read once by the caller and taken over; only a file holding stray CRs is copied
// without them, so the records' texts lie in one block either way.
class CategoryFile
{
public:
    explicit CategoryFile(QByteArray bytes);
    // For a caller that already counted the bytes' line ends as it scanned them.
    CategoryFile(QByteArray bytes, const LineEndCounter &counted);
    // For a reader that never rewrites the file: stray CRs are dropped where the bytes lie, so a
    // file holding them is not held twice, and bytes() is text().
    static CategoryFile forReading(QByteArray bytes);
    static CategoryFile forReading(QByteArray bytes, const LineEndCounter &counted);

    // The file as it was read, which the ranges point into.
    const QByteArray &bytes() const { return m_rawBytes.isNull() ? m_text : m_rawBytes; }
    // The file as the walk reads it: without its stray CRs, the same block as bytes() when it holds none.
    const QByteArray &text() const { return m_text; }
    // Whether the file as read held CRs the walk drops.
    bool heldStrayCrs() const { return m_heldStrayCrs; }
    // Hands the block of a file built for reading over to a reader that writes over what it has
    // already walked (ListedNames), so the block is not shared; the records still read from it, and
    // it must outlive them. Then only the records, their counts and walkEnd() are to be asked for.
    QByteArray takeText() { return std::move(m_text); }

    // How many lines a line buffer splits the file into, where CR LF, a lone CR and a lone LF each
    // end one: what the gauges count records by.
    qsizetype bufferLines() const { return m_bufferLines; }
    // How many records the walk reads before it stops.
    qsizetype recordCount() const { return m_recordCount; }
    // Where in text() the walk stops: at its empty name line, or the end.
    qsizetype walkEnd() const { return m_walkEnd; }

    class Iterator
    {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = CategoryRecord;
        using difference_type = qsizetype;
        using pointer = const CategoryRecord *;
        using reference = const CategoryRecord &;

        Iterator(const CategoryFile &file, qsizetype number, qsizetype start);
        const CategoryRecord &operator*() const { return m_record; }
        const CategoryRecord *operator->() const { return &m_record; }
        Iterator &operator++();
        bool operator==(const Iterator &other) const { return m_record.number == other.m_record.number; }
        bool operator!=(const Iterator &other) const { return !(*this == other); }

    private:
        const CategoryFile *m_file;
        CategoryRecord m_record;
        qsizetype m_next = 0;
    };

    // The records the walk reads, in file order.
    Iterator begin() const { return Iterator(*this, 0, 0); }
    Iterator end() const { return Iterator(*this, m_recordCount, m_walkEnd); }

    // The record the change and delete commands take for an item: the first whose name line is the
    // name, the marker and "0" or "-1". Description lines are never compared, so one that looks like
    // a name line is never taken for it.
    std::optional<CategoryRecord> recordOfItem(QByteArrayView name) const;
    // The record numbered number whose name line starts at start in text(), as a scan that counted
    // the lines before it finds it; nothing when the walk stops before it.
    std::optional<CategoryRecord> recordAt(qsizetype start, qsizetype number) const;
    // The first record, three lines at a time from the first line, whose name is name; it reads on
    // past where the walk stops, as an entry added behind an empty name line is still listed.
    std::optional<CategoryRecord> firstRecordNamed(QByteArrayView name) const;

    // Where the record's three lines lie in bytes().
    RecordRanges ranges(const CategoryRecord &record) const;

private:
    CategoryFile() = default;
    void readCounts(const LineEndCounter &counted);
    CategoryRecord readRecord(qsizetype number, qsizetype start, qsizetype &next) const;
    void findWalkEnd(const LineEndCounts &counts);

    // Kept only beside a text without the stray CRs it holds.
    QByteArray m_rawBytes;
    QByteArray m_text;
    // Where the text lies, also once it is handed over.
    QByteArrayView m_view;
    bool m_heldStrayCrs = false;
    qsizetype m_bufferLines = 0;
    qsizetype m_recordCount = 0;
    qsizetype m_walkEnd = 0;
};
