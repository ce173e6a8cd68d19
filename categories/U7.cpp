/*
 * Opens a name dialog that starts with m_state.CurrentCategory in its box. A click passes the
 * edited text to renameCategory, and only Close makes that click accept the dialog.
 */
#include "categories/U7.h"

#include "app/MainState.h"
#include "categories/CategoryCommands.h"

#include <QLineEdit>
#include <QPushButton>

TForm7::TForm7(QWidget *mainWindow, MainState &state, Ports &ports)
    : CategoryNameDialog(mainWindow, QStringLiteral("Zmień nazwę kategorii"), {238, 105},
                         QStringLiteral("Zmień")),
      m_state(state), m_ports(ports)
{
    setObjectName(QStringLiteral("Form7"));
    connect(commandButton(), &QPushButton::clicked, this, &TForm7::FlatButton1Click);
}

void TForm7::start()
{
    // Asked before exec(), so after a no the dialog does not appear.
    if (!mayOpenRename(m_state, m_ports))
        return;
    showStoredName(m_state.CurrentCategory);
    exec();
}

void TForm7::FlatButton1Click()
{
    if (renameCategory(m_state, m_ports, nameBox()->text()) == DialogOutcome::Close)
        accept();
}
