#pragma once

#include "core/DialogOutcome.h"

#include <optional>
#include <QByteArray>
#include <QString>

class Ports;
class Session;

// "Importuj z pliku CSV…": a spreadsheet's CSV file becomes a new category, after every row of it
// was read and found fit to be an item.

// The open-file filter of the CSV import, in the form the file dialog takes.
QString csvImportFilter();

// A CSV file read whole and checked: the category file it makes, ready to be saved.
struct CsvImportFile {
    QByteArray categoryBytes;
    qsizetype records = 0;
    // The file's name without its last extension, proposed as the category's name.
    QString proposedName;
};

// Asks for the file and reads it. Nothing when the person cancelled, or when the file could not be
// read or holds rows that cannot become items, which the standard error report then listed.
std::optional<CsvImportFile> chooseCsvImport(Ports &ports);
// The same for a file already chosen.
std::optional<CsvImportFile> readCsvImport(Ports &ports, const QString &path);

// The name dialog's "Importuj": the add dialog's rules for the name, then the category file in
// one safe save that never replaces anything, the category list refilled and the count told.
DialogOutcome importCsvCategory(Session &session, Ports &ports, const CsvImportFile &file,
                                const QString &name);
