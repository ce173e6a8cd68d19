#pragma once

#include "format/CsvDialect.h"

#include <array>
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

// The Windows-1250 byte of each code point a two-byte UTF-8 sequence can hold, -1 where the code
// page has none: the commonest Polish letters, looked up without a call.
const std::array<qint16, 0x800> &bytesOfTwoByteSequences();

// A field as it stood in the file, quoted or not, as the person typed it: for a message.
QString shown(QByteArrayView written, CsvDialect::Encoding encoding);

} // namespace CsvText
