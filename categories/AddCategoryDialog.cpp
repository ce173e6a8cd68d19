/*
 * Runs the modal dialog that adds a category. A click on the command button hands the typed name
 * to addCategory, and that click closes the dialog only on Close, so a refused name stays in the
 * box to be corrected.
 */
#include "categories/AddCategoryDialog.h"

#include "categories/CategoryCommands.h"

#include <QLineEdit>
#include <QPushButton>

AddCategoryDialog::AddCategoryDialog(QWidget *mainWindow, Session &session, ItemListPresenter &presenter,
                                     Ports &ports)
    : CategoryNameDialog(mainWindow, QStringLiteral("Dodaj kategorię"), {237, 105}, QStringLiteral("Dodaj")),
      m_session(session), m_presenter(presenter), m_ports(ports)
{
    setObjectName(QStringLiteral("addCategoryDialog"));
    connect(commandButton(), &QPushButton::clicked, this, &AddCategoryDialog::addTypedCategory);
}

void AddCategoryDialog::start()
{
    nameBox()->clear();
    exec();
}

void AddCategoryDialog::addTypedCategory()
{
    if (addCategory(m_session, m_presenter, m_ports, nameBox()->text()) == DialogOutcome::Close)
        accept();
}
