#pragma once

#include "format/CsvDialect.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The characters of a spreadsheet's fields, UTF-8 or Windows-1250, as the CSV reader takes them.
namespace CsvText
{

inline bool isUtf8Continuation(uchar byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at p, its code point in codePoint; 0 where p holds none.
int utf8SequenceAt(const uchar *p, const uchar *end, char32_t &codePoint);

// A field as it stood in the file, quoted or not, as the person typed it: for a message.
QString shown(QByteArrayView written, CsvDialect::Encoding encoding);

} // namespace CsvText
