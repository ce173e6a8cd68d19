/*
 * Opens the shared item form empty once mayOpenAddItem allows it. A click on the command button
 * hands the fields to addItem, and only a Close outcome accepts the form.
 */
#include "items/U3.h"

#include "items/AddItem.h"

#include <QPushButton>

TForm3::TForm3(QWidget *mainWindow, MainState &state, Ports &ports)
    : ItemDialog(mainWindow, QStringLiteral("Dodaj nową pozycję"), {329, 305}, QStringLiteral("Dodaj")),
      m_state(state), m_ports(ports)
{
    setObjectName(QStringLiteral("Form3"));
    connect(commandButton(), &QPushButton::clicked, this, &TForm3::FlatButton1Click);
}

void TForm3::start()
{
    if (!mayOpenAddItem(m_state, m_ports))
        return;
    clearFields();
    exec();
}

void TForm3::FlatButton1Click()
{
    if (addItem(m_state, m_ports, fields()) == DialogOutcome::Close)
        accept();
}
