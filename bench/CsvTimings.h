#pragma once

#include <QString>

// The row "op=csv-import": the sample category as the CSV writer writes it, imported as a new
// category through the code the import command runs, against reading the CSV file once and writing
// as many bytes once through a temporary file renamed over the target.
namespace CsvTimings
{

// Writes the CSV file into startDir and prints the row; ends the program when the import fails or
// gives back other bytes than the category's.
void report(const QString &startDir, int items, int runs);

} // namespace CsvTimings
