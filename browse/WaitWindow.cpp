#include "browse/WaitWindow.h"

#include "browse/LoadCategory.h"
#include "controls/FlatLook.h"

#include <QFrame>
#include <QLabel>

WaitWindow::WaitWindow(QWidget *mainWindow, MainState &state, Ports &ports)
    : FlatDialog(mainWindow, QStringLiteral("Proszę czekać"), {140, 41}, Frame::WithoutTitleBar),
      m_state(state), m_ports(ports)
{
    setObjectName(QStringLiteral("waitWindow"));
    auto *label = new QLabel(QStringLiteral("Proszę czekać ..."), panel());
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(panel()->rect());
    label->setAlignment(Qt::AlignCenter);
    // The window's style sheet sets every child's font; only a sheet of the label's own wins.
    label->setStyleSheet(FlatLook::cssFont(FlatLook::fontOf(QStringLiteral("Arial"), 15)) +
                         QStringLiteral(" color: black;"));

    m_timer.setObjectName(QStringLiteral("Timer1"));
    m_timer.setSingleShot(true);
    m_timer.setInterval(5);
    connect(&m_timer, &QTimer::timeout, this, &WaitWindow::Timer1Timer);
}

void WaitWindow::start()
{
    exec();
}

void WaitWindow::showEvent(QShowEvent *event)
{
    FlatDialog::showEvent(event);
    m_timer.start();
}

void WaitWindow::Timer1Timer()
{
    m_timer.stop();
    // loadCategory reports its own errors, so the window closes whatever the load met.
    loadCategory(m_state, m_ports);
    accept();
}
