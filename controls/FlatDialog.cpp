#include "controls/FlatDialog.h"

#include "controls/FlatLook.h"
#include "controls/TitleBar.h"

#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QSizeGrip>

FlatDialog::FlatDialog(QWidget *mainWindow, const QString &caption, QSize clientSize, Frame frame)
    : QDialog(mainWindow, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(caption);
    setModal(true);
    setFixedSize(clientSize);
    FlatLook::apply(this);

    int top = 0;
    if (frame == Frame::WithTitleBar) {
        m_titleBar = new TitleBar(caption, this);
        m_titleBar->setObjectName(QStringLiteral("titleBar"));
        m_titleBar->setGeometry(0, 0, clientSize.width(), TitleBar::Height);
        top = TitleBar::Height;
    }
    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("panel"));
    m_panel->setGeometry(0, top, clientSize.width(), clientSize.height() - top);
}

void FlatDialog::showEvent(QShowEvent *event)
{
    if (QWidget *main = parentWidget())
        move(main->frameGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

void FlatDialog::allowResizing()
{
    setMinimumSize(size());
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The window has no frame of the desktop's to drag; the grip asks the desktop to resize it.
    m_sizeGrip = new QSizeGrip(m_panel);
    m_sizeGrip->setObjectName(QStringLiteral("sizeGrip"));
    m_sizeGrip->resize(m_sizeGrip->sizeHint());
    placeSizeGrip();
}

void FlatDialog::placeSizeGrip()
{
    if (m_sizeGrip)
        m_sizeGrip->move(m_panel->width() - m_sizeGrip->width(), m_panel->height() - m_sizeGrip->height());
}

void FlatDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    const int top = m_titleBar ? TitleBar::Height : 0;
    if (m_titleBar)
        m_titleBar->resize(width(), TitleBar::Height);
    m_panel->setGeometry(0, top, width(), height() - top);
    placeSizeGrip();
}

void FlatDialog::setKeyButtons(QPushButton *command, QPushButton *cancel)
{
    command->setAutoDefault(true);
    command->setDefault(true);
    cancel->setAutoDefault(true);
    m_cancel = cancel;
}

void FlatDialog::done(int result)
{
    QDialog::done(result);
    // The desktop need not give the keyboard back to the main window, least of all when a message
    // box closed just before this dialog did.
    if (QWidget *main = parentWidget(); main && main->isVisible())
        main->activateWindow();
}

void FlatDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // What the cancel button does and nothing else: a disabled one, as during an import, refuses.
        if (m_cancel)
            m_cancel->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
