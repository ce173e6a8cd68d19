/*
 * Joins the rename command to its dialog. start() puts the current category's name in the box, a
 * click passes the edited text to renameCategory, and Close accepts the dialog. An empty or taken
 * name also gives Close, so the dialog ends after those messages too.
 */
#include "categories/RenameCategoryDialog.h"

#include "categories/CategoryCommands.h"
#include "core/Session.h"

#include <QLineEdit>
#include <QPushButton>

RenameCategoryDialog::RenameCategoryDialog(QWidget *mainWindow, Session &session, Ports &ports)
    : CategoryNameDialog(mainWindow, QStringLiteral("Zmień nazwę kategorii"), {238, 105},
                         QStringLiteral("Zmień")),
      m_session(session), m_ports(ports)
{
    setObjectName(QStringLiteral("renameCategoryDialog"));
    connect(commandButton(), &QPushButton::clicked, this, &RenameCategoryDialog::renameToTypedName);
}

void RenameCategoryDialog::start()
{
    if (!mayOpenRename(m_session, m_ports))
        return;
    showStoredName(m_session.currentCategory());
    exec();
}

void RenameCategoryDialog::renameToTypedName()
{
    if (renameCategory(m_session, m_ports, nameBox()->text()) == DialogOutcome::Close)
        accept();
}
