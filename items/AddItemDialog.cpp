#include "items/AddItemDialog.h"

#include "items/AddItem.h"

#include <QPushButton>

AddItemDialog::AddItemDialog(QWidget *mainWindow, MainState &state, Ports &ports)
    : ItemDialog(mainWindow, QStringLiteral("Dodaj nową pozycję"), {329, 305}, QStringLiteral("Dodaj")),
      m_state(state), m_ports(ports)
{
    setObjectName(QStringLiteral("addItemDialog"));
    connect(commandButton(), &QPushButton::clicked, this, &AddItemDialog::addFilledItem);
}

void AddItemDialog::start()
{
    if (!mayOpenAddItem(m_state, m_ports))
        return;
    clearFields();
    exec();
}

void AddItemDialog::addFilledItem()
{
    if (addItem(m_state, m_ports, fields()) == DialogOutcome::Close)
        accept();
}
