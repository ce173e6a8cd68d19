#pragma once

#include <QString>

struct CsvCategory;

// What the CSV import tells the person.
namespace CsvImportMessages
{

// The error box's text for a file whose rows cannot all become items: each problem with its row.
QString problems(const QString &fileName, const CsvCategory &read);
// "Zaimportowano 5 pozycji do kategorii "Książki"." with the count's Polish plural form.
QString imported(qsizetype records, const QString &name);

} // namespace CsvImportMessages
