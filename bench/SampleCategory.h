#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// A made-up category as a person's catalogue looks: Polish names in no file order, check marks on
// and off, empty descriptions stored as placeholders, CR LF line ends, about 80 bytes a record. The
// same count always gives the same bytes.
namespace SampleCategory
{

QByteArray fileBytes(int items);
// The name of the record at index, as Windows-1250 bytes; every index gives another name.
QByteArray name(int index);
// Writes category files "Zbiór <n>.kw" into the directory kat, made if missing, each holding
// fileBytes(itemsEach), and returns their names in order; none when one cannot be written.
std::vector<QByteArray> writeCollection(const QString &kat, int categories, int itemsEach);
// A word held, in this spelling, by one record in a hundred and by nothing else.
QString searchWord();
int recordsHoldingSearchWord(int items);
// A word every record holds once, in its third description.
QString wordInEveryRecord();

} // namespace SampleCategory
