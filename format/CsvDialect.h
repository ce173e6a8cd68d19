#pragma once

#include <QByteArrayView>

// How a spreadsheet wrote a CSV file, found from its bytes.
//
// Encoding: a file with the UTF-8 byte order mark is UTF-8, and any byte in it that is not part of
// valid UTF-8 is taken as Windows-1250. Without the mark, a file that is valid UTF-8 throughout is
// UTF-8, and any other is Windows-1250 throughout, as an old program wrote it: a Windows-1250 text
// often holds pairs of bytes that happen to be valid UTF-8, which must not turn into other letters.
//
// Separator: of comma, semicolon and tab, the one that splits the most of the first rows into the
// same number of fields, counted outside quotes; on a tie, the one with more fields, then in that
// order. A file where none of them occurs has one column.
struct CsvDialect {
    enum class Encoding { Utf8, Cp1250 };

    Encoding encoding = Encoding::Utf8;
    char separator = ',';
    // Where the first row starts: past the byte order mark.
    qsizetype start = 0;

    static CsvDialect of(QByteArrayView bytes);
};
