#include "items/ChangeItemDialog.h"

#include "items/ChangeItem.h"

#include <QPushButton>

ChangeItemDialog::ChangeItemDialog(QWidget *mainWindow, MainState &state, Ports &ports)
    : ItemDialog(mainWindow, QStringLiteral("Zmień wpis"), {328, 305}, QStringLiteral("Zmień")),
      m_state(state), m_ports(ports)
{
    setObjectName(QStringLiteral("changeItemDialog"));
    connect(commandButton(), &QPushButton::clicked, this, &ChangeItemDialog::storeChanges);
}

void ChangeItemDialog::start()
{
    if (!mayOpenChangeItem(m_state, m_ports))
        return;
    ItemFields shown = fields();
    fillFromCurrentRecord(m_state, m_ports, shown);
    showFields(shown);
    exec();
}

void ChangeItemDialog::storeChanges()
{
    ItemFields edited = fields();
    const DialogOutcome outcome = changeItem(m_state, m_ports, edited);
    // The command writes placeholders into empty descriptions; the fields show what was stored.
    showFields(edited);
    if (outcome == DialogOutcome::Close)
        accept();
}
