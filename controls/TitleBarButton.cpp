/*
 * Reports clicks through QPushButton and, on top of that, the release of whichever mouse button
 * went down here. A press sets m_pressed, and the release clears it and emits releasedAt().
 */
#include "controls/TitleBarButton.h"

#include "controls/FlatLook.h"

#include <QMouseEvent>

TitleBarButton::TitleBarButton(const QString &text, const QFont &font, QWidget *parent)
    : QPushButton(text, parent)
{
    setFont(font);
    setFocusPolicy(Qt::NoFocus);
    // The font goes into the sheet as %3 as well as through setFont().
    setStyleSheet(QStringLiteral("QPushButton { background: black; color: white; border: none; %3 }"
                                 "QPushButton:hover { background: %1; }"
                                 "QPushButton:pressed { background: %2; }")
                      .arg(FlatLook::cssColor(FlatLook::focusColor),
                           FlatLook::cssColor(FlatLook::pressedColor), FlatLook::cssFont(font)));
}

void TitleBarButton::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    if (event->button() == Qt::LeftButton)
        QPushButton::mousePressEvent(event);
    else
        event->accept();
}

void TitleBarButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        QPushButton::mouseReleaseEvent(event);
    else
        event->accept();
    // By now the base class has already emitted any clicked().
    if (!m_pressed)
        return;
    m_pressed = false;
    Q_EMIT releasedAt(event->position().toPoint());
}
