#pragma once

#include <QByteArray>
#include <QString>

// A made-up category as a person's catalogue looks: Polish names in no file order, check marks on
// and off, empty descriptions stored as placeholders, CR LF line ends, about 80 bytes a record. The
// same count always gives the same bytes.
namespace SampleCategory
{

QByteArray fileBytes(int items);
// The name of the record at index, as Windows-1250 bytes; every index gives another name.
QByteArray name(int index);
// A word held, in this spelling, by one record in a hundred and by nothing else.
QString searchWord();
int recordsHoldingSearchWord(int items);

} // namespace SampleCategory
