#pragma once

#include "controls/FlatDialog.h"

#include <QTimer>

class MainState;
class Ports;

// The wait window: on screen while the current category loads. The load starts from a short timer
// so that the window is drawn before the load takes the thread; the load closes it.
class WaitWindow : public FlatDialog
{
    Q_OBJECT
public:
    WaitWindow(QWidget *mainWindow, MainState &state, Ports &ports);

    // Shows the window and returns when the load has ended, however it ended; the main window takes
    // no input meanwhile.
    void start();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void loadAndClose();

    MainState &m_state;
    Ports &m_ports;
    QTimer m_loadTimer;
};
