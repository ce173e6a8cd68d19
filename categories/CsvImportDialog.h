#pragma once

#include "categories/CategoryNameDialog.h"
#include "categories/CsvImport.h"

#include <optional>

class Ports;
class Session;

// "Importuj z pliku CSV…": the name a checked CSV file is imported under, asked as the add dialog
// asks for a new category's.
class CsvImportDialog : public CategoryNameDialog
{
    Q_OBJECT
public:
    CsvImportDialog(QWidget *mainWindow, Session &session, Ports &ports);

    // Asks for the file and reads it; only a file whose every row can be an item opens the dialog,
    // with the file's name proposed. Waits until the dialog closes.
    void start();

private:
    void importUnderTypedName();

    Session &m_session;
    Ports &m_ports;
    std::optional<CsvImportFile> m_file;
};
