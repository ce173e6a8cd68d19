#pragma once

#include "categories/CategoryNameDialog.h"

class Ports;
class Session;

// The rename-category dialog.
class RenameCategoryDialog : public CategoryNameDialog
{
    Q_OBJECT
public:
    RenameCategoryDialog(QWidget *mainWindow, Session &session, Ports &ports);

    // Without a current category only says so; otherwise opens with its name in the name box and
    // waits until the dialog closes.
    void start();

private:
    void renameToTypedName();

    Session &m_session;
    Ports &m_ports;
};
