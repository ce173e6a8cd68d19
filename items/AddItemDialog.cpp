/*
 * Runs the shared item form for a new item. start refuses to open without a current category and
 * empties the fields first; the command button hands them to addItem, and the form stays open
 * unless the outcome is Close.
 */
#include "items/AddItemDialog.h"

#include "items/AddItem.h"

#include <QPushButton>

AddItemDialog::AddItemDialog(QWidget *mainWindow, Session &session, ItemListPresenter &presenter,
                             Ports &ports)
    : ItemDialog(mainWindow, QStringLiteral("Dodaj nową pozycję"), {329, 305}, QStringLiteral("Dodaj")),
      m_session(session), m_presenter(presenter), m_ports(ports)
{
    setObjectName(QStringLiteral("addItemDialog"));
    connect(commandButton(), &QPushButton::clicked, this, &AddItemDialog::addFilledItem);
}

void AddItemDialog::start()
{
    if (!mayOpenAddItem(m_session, m_ports))
        return;
    clearFields();
    exec();
}

void AddItemDialog::addFilledItem()
{
    if (addItem(m_session, m_presenter, m_ports, fields()) == DialogOutcome::Close)
        accept();
}
