#pragma once

#include "categories/CategoryNameDialog.h"

class MainState;
class Ports;

// The add-category dialog.
class AddCategoryDialog : public CategoryNameDialog
{
    Q_OBJECT
public:
    AddCategoryDialog(QWidget *mainWindow, MainState &state, Ports &ports);

    // Opens the dialog with an empty name box and waits until it closes.
    void start();

private:
    void addTypedCategory();

    MainState &m_state;
    Ports &m_ports;
};
