#pragma once

#include "format/CategoryFile.h"

#include <array>
#include <optional>
#include <QByteArray>
#include <QString>
#include <vector>

// The records of a category file as the table shows them, one row each, in file order: the file's
// bytes held once, and for each row only where its record starts and its check mark, so a million
// rows cost eight bytes each beside the file. Texts are read from the bytes when asked for.
class CategoryRows
{
public:
    // A name and four descriptions: the texts of a row the table shows and filters.
    static constexpr int TextCount = 5;

    CategoryRows();
    // The records the walk reads, their flags read as the item list reads them. A flag that is no
    // truth value ends the rows before its record, as it ends the open; its error is kept for the
    // person to be told once the rows are shown.
    explicit CategoryRows(QByteArray bytes);

    qsizetype count() const { return qsizetype(m_rows.size()); }
    CategoryRecord record(qsizetype row) const;
    bool isChecked(qsizetype row) const { return (m_rows[size_t(row)] & 1) != 0; }
    // Text 0 is the name, 1 to 4 the descriptions.
    QByteArrayView text(qsizetype row, int text) const;

    // The file's text as the walk reads it, which every row's record lies in.
    QByteArrayView walkedText() const { return m_file.text(); }
    // Where the row's record starts in walkedText().
    qsizetype start(qsizetype row) const { return qsizetype(m_rows[size_t(row)] >> 1); }
    // Where the last row's record ends; nothing past it belongs to a row.
    qsizetype end() const { return m_end; }
    // The row whose record holds the byte at pos, which lies before end().
    qsizetype rowAt(qsizetype pos) const;

    // Going down the rows in an order other than the file's jumps about memory, and would wait for
    // it at every row: where a row starts, and then its record, are asked for some rows before they
    // are read.
    void prefetchStart(qsizetype row) const { __builtin_prefetch(&m_rows[size_t(row)]); }
    void prefetchRecord(qsizetype row) const { __builtin_prefetch(m_file.text().constData() + start(row)); }

    // The standard error of the flag that ended the rows, when one did.
    const std::optional<QString> &flagError() const { return m_flagError; }

private:
    CategoryFile m_file;
    // Where each record starts, shifted up by one, and its check mark in the lowest bit.
    std::vector<quint64> m_rows;
    qsizetype m_end = 0;
    std::optional<QString> m_flagError;
};
