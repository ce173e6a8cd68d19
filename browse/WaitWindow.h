#pragma once

#include "controls/FlatDialog.h"

#include <QByteArray>
#include <QTimer>

class ItemListPresenter;
class Ports;
class Session;

// The wait window: on screen while the current category loads. The load starts from a short timer
// so that the window is drawn before the load takes the thread; the load closes it.
class WaitWindow : public FlatDialog
{
    Q_OBJECT
public:
    WaitWindow(QWidget *mainWindow, Session &session, ItemListPresenter &presenter, Ports &ports);

    // Shows the window, loads the category in that file and returns when the load has ended, however
    // it ended; the main window takes no input meanwhile.
    void start(const QByteArray &categoryFile);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void loadAndClose();

    Session &m_session;
    ItemListPresenter &m_presenter;
    Ports &m_ports;
    QByteArray m_categoryFile;
    QTimer m_loadTimer;
};
