#pragma once

#include "items/ItemDialog.h"

class MainState;
class Ports;

// "Zmień wpis": the current item's stored record, edited and written back in its place.
class ChangeItemDialog : public ItemDialog
{
    Q_OBJECT
public:
    ChangeItemDialog(QWidget *mainWindow, MainState &state, Ports &ports);

    // Opens filled from the current item's record when there is a current item; without such a
    // record the fields keep what they held.
    void start();

private:
    void storeChanges();

    MainState &m_state;
    Ports &m_ports;
};
