#pragma once

#include "items/ItemDialog.h"

class ItemListPresenter;
class Ports;
class Session;

// "Zmień wpis": the current item's stored record, edited and written back in its place.
class ChangeItemDialog : public ItemDialog
{
    Q_OBJECT
public:
    ChangeItemDialog(QWidget *mainWindow, Session &session, ItemListPresenter &presenter, Ports &ports);

    // Opens filled from the current item's record when there is a current item; without such a
    // record the fields keep what they held.
    void start();

private:
    void storeChanges();

    Session &m_session;
    ItemListPresenter &m_presenter;
    Ports &m_ports;
};
