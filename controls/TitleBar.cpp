#include "controls/TitleBar.h"

#include "controls/FlatLook.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

TitleBar::TitleBar(const QString &caption, QWidget *parent) : QWidget(parent)
{
    setFixedHeight(Height);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The caption is in the windows' text; a window styled by a sheet hands no font down to it.
    setFont(FlatLook::textFont());
    setCaption(caption);
}

void TitleBar::setCaption(const QString &caption)
{
    m_caption = caption;
    setAccessibleName(caption);
    update();
}

QColor TitleBar::captionColor() const
{
    return isActiveWindow() ? QColor(Qt::white) : FlatLook::inactiveCaptionColor;
}

void TitleBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.setPen(captionColor());
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_caption);
}

bool TitleBar::event(QEvent *event)
{
    // Qt tells only the window itself of an ActivationChange; its children hear of it as these.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        update();
    return QWidget::event(event);
}

void TitleBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    QWindow *handle = window()->windowHandle();
    if (handle && handle->startSystemMove())
        return;
    m_dragging = true;
    m_dragOffset = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
}

void TitleBar::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        window()->move(event->globalPosition().toPoint() - m_dragOffset);
}

void TitleBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}
