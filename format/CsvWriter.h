#pragma once

#include <QByteArray>

struct CategoryRecord; // format/CategoryFile.h

// A spreadsheet's CSV file of category records: UTF-8 with a byte order mark, comma-separated,
// CR LF line ends, RFC 4180 quoting (a field holding a comma, a quote, CR or LF is quoted, quotes
// doubled), and the header row Nazwa,Zaznaczona,Opis 1,Opis 2,Opis 3,Opis 4.
class CsvWriter
{
public:
    // The file so far holds the BOM and the header row.
    CsvWriter();
    void reserve(qsizetype bytes);
    // One row: the record's name and four descriptions decoded from Windows-1250 into UTF-8
    // (exactly as stored: a stored single-space description stays one space), the check mark as
    // "tak" when checked, else "nie". The caller decides what checked means.
    void addRecord(const CategoryRecord &record, bool checked);
    const QByteArray &bytes() const { return m_bytes; }
    QByteArray takeBytes() { return std::move(m_bytes); }

    // What the file starts with, byte order mark and header row, so a reader knows its own files.
    static const QByteArray &byteOrderMark();
    static const QByteArray &headerRow();

private:
    QByteArray m_bytes;
};
