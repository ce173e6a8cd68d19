#include "categories/RenameCategoryDialog.h"

#include "core/MainState.h"
#include "categories/CategoryCommands.h"

#include <QLineEdit>
#include <QPushButton>

RenameCategoryDialog::RenameCategoryDialog(QWidget *mainWindow, MainState &state, Ports &ports)
    : CategoryNameDialog(mainWindow, QStringLiteral("Zmień nazwę kategorii"), {238, 105},
                         QStringLiteral("Zmień")),
      m_state(state), m_ports(ports)
{
    setObjectName(QStringLiteral("renameCategoryDialog"));
    connect(commandButton(), &QPushButton::clicked, this, &RenameCategoryDialog::FlatButton1Click);
}

void RenameCategoryDialog::start()
{
    if (!mayOpenRename(m_state, m_ports))
        return;
    showStoredName(m_state.currentCategory);
    exec();
}

void RenameCategoryDialog::FlatButton1Click()
{
    if (renameCategory(m_state, m_ports, nameBox()->text()) == DialogOutcome::Close)
        accept();
}
