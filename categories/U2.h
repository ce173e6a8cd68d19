#pragma once

#include "categories/CategoryNameDialog.h"

class MainState;
class Ports;

// The add-category dialog.
class TForm2 : public CategoryNameDialog
{
    Q_OBJECT
public:
    TForm2(QWidget *mainWindow, MainState &state, Ports &ports);

    // Opens the dialog with an empty name box and waits until it closes.
    void start();

private:
    void FlatButton1Click();

    MainState &m_state;
    Ports &m_ports;
};
