#pragma once

#include "categories/CategoryNameDialog.h"

class ItemListPresenter;
class Ports;
class Session;

// The add-category dialog.
class AddCategoryDialog : public CategoryNameDialog
{
    Q_OBJECT
public:
    AddCategoryDialog(QWidget *mainWindow, Session &session, ItemListPresenter &presenter, Ports &ports);

    // Opens the dialog with an empty name box and waits until it closes.
    void start();

private:
    void addTypedCategory();

    Session &m_session;
    ItemListPresenter &m_presenter;
    Ports &m_ports;
};
