/*
 * Runs the shared item form on the current item's stored record. start loads the record into the
 * fields before showing them, and the command button passes them to changeItem and closes the form
 * on a Close outcome.
 */
#include "items/ChangeItemDialog.h"

#include "items/ChangeItem.h"

#include <QPushButton>

ChangeItemDialog::ChangeItemDialog(QWidget *mainWindow, Session &session, ItemListPresenter &presenter,
                                   Ports &ports)
    : ItemDialog(mainWindow, QStringLiteral("Zmień wpis"), {328, 305}, QStringLiteral("Zmień")),
      m_session(session), m_presenter(presenter), m_ports(ports)
{
    setObjectName(QStringLiteral("changeItemDialog"));
    connect(commandButton(), &QPushButton::clicked, this, &ChangeItemDialog::storeChanges);
}

void ChangeItemDialog::start()
{
    if (!mayOpenChangeItem(m_session, m_ports))
        return;
    ItemFields shown = fields();
    fillFromCurrentRecord(m_session, m_ports, shown);
    showFields(shown);
    exec();
}

void ChangeItemDialog::storeChanges()
{
    // A copy that changeItem alters in place, so it has to be shown again whether or not the form
    // closes.
    ItemFields edited = fields();
    const DialogOutcome outcome = changeItem(m_session, m_presenter, m_ports, edited);
    // The command writes placeholders into empty descriptions; the fields show what was stored.
    showFields(edited);
    if (outcome == DialogOutcome::Close)
        accept();
}
