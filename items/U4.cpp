/*
 * Opens the shared item form filled from the current item's record once mayOpenChangeItem allows
 * it. A click on the command button passes a copy of the fields to changeItem, shows that copy
 * again as the command left it, and accepts the form on a Close outcome.
 */
#include "items/U4.h"

#include "items/ChangeItem.h"

#include <QPushButton>

TForm4::TForm4(QWidget *mainWindow, MainState &state, Ports &ports)
    : ItemDialog(mainWindow, QStringLiteral("Zmień wpis"), {328, 305}, QStringLiteral("Zmień")),
      m_state(state), m_ports(ports)
{
    setObjectName(QStringLiteral("Form4"));
    connect(commandButton(), &QPushButton::clicked, this, &TForm4::FlatButton1Click);
}

void TForm4::start()
{
    if (!mayOpenChangeItem(m_state, m_ports))
        return;
    ItemFields shown = fields();
    fillFromCurrentRecord(m_state, m_ports, shown);
    showFields(shown);
    exec();
}

void TForm4::FlatButton1Click()
{
    ItemFields edited = fields();
    const DialogOutcome outcome = changeItem(m_state, m_ports, edited);
    // The command writes placeholders into empty descriptions; the fields show what was stored.
    showFields(edited);
    if (outcome == DialogOutcome::Close)
        accept();
}
