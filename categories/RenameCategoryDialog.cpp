#include "categories/RenameCategoryDialog.h"

#include "categories/CategoryCommands.h"
#include "core/MainState.h"

#include <QLineEdit>
#include <QPushButton>

RenameCategoryDialog::RenameCategoryDialog(QWidget *mainWindow, MainState &state, Ports &ports)
    : CategoryNameDialog(mainWindow, QStringLiteral("Zmień nazwę kategorii"), {238, 105},
                         QStringLiteral("Zmień")),
      m_state(state), m_ports(ports)
{
    setObjectName(QStringLiteral("renameCategoryDialog"));
    connect(commandButton(), &QPushButton::clicked, this, &RenameCategoryDialog::renameToTypedName);
}

void RenameCategoryDialog::start()
{
    if (!mayOpenRename(m_state, m_ports))
        return;
    showStoredName(m_state.currentCategory());
    exec();
}

void RenameCategoryDialog::renameToTypedName()
{
    if (renameCategory(m_state, m_ports, nameBox()->text()) == DialogOutcome::Close)
        accept();
}
