#include "browse/WaitWindow.h"

#include "browse/LoadCategory.h"
#include "controls/FlatLook.h"

#include <QEventLoop>
#include <QFrame>
#include <QLabel>

WaitWindow::WaitWindow(QWidget *mainWindow, Session &session, ItemListPresenter &presenter, Ports &ports)
    : FlatDialog(mainWindow, QStringLiteral("Proszę czekać"), {140, 41}, Frame::WithoutTitleBar),
      m_session(session), m_presenter(presenter), m_ports(ports)
{
    setObjectName(QStringLiteral("waitWindow"));
    // Most loads end at once: the keyboard, and with it the screen reader, stays with the main
    // window. A modal window would take it; start() holds the person's input back instead.
    setModal(false);
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto *label = new QLabel(QStringLiteral("Proszę czekać ..."), panel());
    label->setObjectName(QStringLiteral("waitCaption"));
    label->setGeometry(panel()->rect());
    label->setAlignment(Qt::AlignCenter);
    // The window's style sheet sets every child's font; only a sheet of the label's own wins.
    label->setStyleSheet(FlatLook::cssFont(FlatLook::fontOf(QStringLiteral("Arial"), 15)) +
                         QStringLiteral(" color: black;"));

    m_loadTimer.setObjectName(QStringLiteral("loadTimer"));
    m_loadTimer.setSingleShot(true);
    m_loadTimer.setInterval(5);
    connect(&m_loadTimer, &QTimer::timeout, this, &WaitWindow::loadAndClose);
}

void WaitWindow::start(const QByteArray &categoryFile)
{
    m_categoryFile = categoryFile;
    QEventLoop untilClosed;
    connect(this, &QDialog::finished, &untilClosed, &QEventLoop::quit);
    show();
    // What the person types or clicks meanwhile waits for the load's end, as a modal window's would.
    untilClosed.exec(QEventLoop::ExcludeUserInputEvents);
}

void WaitWindow::showEvent(QShowEvent *event)
{
    FlatDialog::showEvent(event);
    m_loadTimer.start();
}

void WaitWindow::loadAndClose()
{
    m_loadTimer.stop();
    // loadCategory reports its own errors, so the window closes whatever the load met.
    loadCategory(m_session, m_presenter, m_ports, m_categoryFile);
    accept();
}
