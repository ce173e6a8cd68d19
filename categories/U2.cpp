/*
 * Opens a name dialog with an emptied box and, on a click, passes the typed text to addCategory
 * with m_state and m_ports. The click closes the dialog only on Close; otherwise the text stays
 * for another try.
 */
#include "categories/U2.h"

#include "categories/CategoryCommands.h"

#include <QLineEdit>
#include <QPushButton>

TForm2::TForm2(QWidget *mainWindow, MainState &state, Ports &ports)
    : CategoryNameDialog(mainWindow, QStringLiteral("Dodaj kategorię"), {237, 105}, QStringLiteral("Dodaj")),
      m_state(state), m_ports(ports)
{
    setObjectName(QStringLiteral("Form2"));
    connect(commandButton(), &QPushButton::clicked, this, &TForm2::FlatButton1Click);
}

void TForm2::start()
{
    nameBox()->clear();
    exec();
}

void TForm2::FlatButton1Click()
{
    if (addCategory(m_state, m_ports, nameBox()->text()) == DialogOutcome::Close)
        accept();
}
