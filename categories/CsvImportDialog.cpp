/*
 * Asks for a CSV file first and opens the name dialog only when that file was read without
 * problems. The checked file stays in m_file while the dialog is open, so each press of the button
 * can try another name with the same bytes.
 */
#include "categories/CsvImportDialog.h"

#include <QLineEdit>
#include <QPushButton>

namespace
{

// As much of the file's name as a person could have typed, never half a character.
QString proposedCategoryName(const QString &name)
{
    // The box limits only typing, so the proposal is cut here. With 30 code units 25 are kept, or
    // 24 when the 25th is the first half of a surrogate pair.
    qsizetype length = std::min(name.size(), qsizetype(CategoryNameDialog::MaxNameLength));
    if (length < name.size() && name.at(length - 1).isHighSurrogate())
        --length;
    return name.left(length);
}

} // namespace

CsvImportDialog::CsvImportDialog(QWidget *mainWindow, Session &session, Ports &ports)
    : CategoryNameDialog(mainWindow, QStringLiteral("Importuj z pliku CSV"), {237, 105},
                         QStringLiteral("Importuj")),
      m_session(session), m_ports(ports)
{
    setObjectName(QStringLiteral("csvImportDialog"));
    connect(commandButton(), &QPushButton::clicked, this, &CsvImportDialog::importUnderTypedName);
}

void CsvImportDialog::start()
{
    m_file = chooseCsvImport(m_ports);
    if (!m_file)
        return;
    nameBox()->setText(proposedCategoryName(m_file->proposedName));
    exec();
    // The bytes are needed only while the dialog runs; the next start() reads a file again.
    m_file.reset();
}

void CsvImportDialog::importUnderTypedName()
{
    if (m_file && importCsvCategory(m_session, m_ports, *m_file, nameBox()->text()) == DialogOutcome::Close)
        accept();
}
