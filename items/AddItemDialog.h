#pragma once

#include "items/ItemDialog.h"

class MainState;
class Ports;

// "Dodaj nową pozycję": a new item for the current category, appended to its file.
class AddItemDialog : public ItemDialog
{
    Q_OBJECT
public:
    AddItemDialog(QWidget *mainWindow, MainState &state, Ports &ports);

    // Opens empty when there is a current category.
    void start();

private:
    void addFilledItem();

    MainState &m_state;
    Ports &m_ports;
};
