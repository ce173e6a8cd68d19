#pragma once

#include <QString>

class CategoryTableModel;
class Ports;

// "Zapisz jako CSV…": the rows the table shows, in the order it shows them, as a spreadsheet's CSV
// file in a place the person chooses, the save dialog offering "<category>.csv". A name chosen
// without an extension gets ".csv". Written whole through the safe save, as every file is; a save
// that fails is reported and leaves any file already there as it was.
void saveShownRowsAsCsv(const CategoryTableModel &table, const QString &categoryName, Ports &ports);
