#pragma once

#include "items/ItemDialog.h"

class ItemListPresenter;
class Ports;
class Session;

// "Dodaj nową pozycję": a new item for the current category, appended to its file.
class AddItemDialog : public ItemDialog
{
    Q_OBJECT
public:
    AddItemDialog(QWidget *mainWindow, Session &session, ItemListPresenter &presenter, Ports &ports);

    // Opens empty when there is a current category.
    void start();

private:
    void addFilledItem();

    Session &m_session;
    ItemListPresenter &m_presenter;
    Ports &m_ports;
};
