/*
 * Turns a left double click into a signal, then hands the event to QLabel whatever the button.
 */
#include "controls/DescriptionLabel.h"

#include <QMouseEvent>

void DescriptionLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}
