#pragma once

#include "categories/CategoryNameDialog.h"

class MainState;
class Ports;

// The rename-category dialog.
class RenameCategoryDialog : public CategoryNameDialog
{
    Q_OBJECT
public:
    RenameCategoryDialog(QWidget *mainWindow, MainState &state, Ports &ports);

    // Without a current category only says so; otherwise opens with its name in the name box and
    // waits until the dialog closes.
    void start();

private:
    void renameToTypedName();

    MainState &m_state;
    Ports &m_ports;
};
