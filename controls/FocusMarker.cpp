#include "controls/FocusMarker.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QPainter>
#include <QPointer>

namespace
{

// Only the controls on a window's own panel, as the look reaches only them.
bool onProgramPanel(const QWidget *control)
{
    for (const QWidget *w = control->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        if (w->objectName() == u"panel" && w->parentWidget() == control->window())
            return true;
    }
    return false;
}

// How far inside its control the rectangle runs: a check box is marked around its box and text and
// a list on its border, so the mark of its current entry stays apart; a button or field inside its
// border with a pixel to spare.
int insetFor(const QWidget *control)
{
    if (qobject_cast<const QCheckBox *>(control) || qobject_cast<const QAbstractItemView *>(control))
        return 0;
    return 2;
}

QPointer<FocusMarker> marker;

} // namespace

const QColor FocusMarker::color{Qt::white};

FocusMarker::FocusMarker(QWidget *control) : QFocusFrame(control) {}

void FocusMarker::followFocus()
{
    static const bool following = [] {
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *old, QWidget *now) {
            if (old && marker)
                old->removeEventFilter(marker);
            if (!now || !onProgramPanel(now)) {
                if (marker)
                    marker->hide();
                return;
            }
            // A child of the control, so it is drawn over it and moves and hides with it. Being a
            // focus frame keeps it out of what screen readers list as the control's parts.
            if (!marker)
                marker = new FocusMarker(now);
            else
                marker->setParent(now);
            marker->setGeometry(now->rect());
            now->installEventFilter(marker);
            marker->raise();
            marker->show();
        });
        return true;
    }();
    Q_UNUSED(following);
}

void FocusMarker::draw(QPainter &painter, const QRect &rect)
{
    QPen pen(color, 1);
    // Every other pixel, as flat controls draw their focus rectangle.
    pen.setDashPattern({1, 1});
    pen.setCosmetic(true);
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

void FocusMarker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int inset = parentWidget() ? insetFor(parentWidget()) : 0;
    draw(painter, rect().adjusted(inset, inset, -inset, -inset));
}

bool FocusMarker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QFocusFrame::eventFilter(watched, event);
}
