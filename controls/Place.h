#pragma once

#include <QRect>
#include <QString>

// Names a control, for tests and style sheets, and puts it at its fixed place in its parent.
template <typename W> W *place(W *widget, const QString &name, const QRect &geometry)
{
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}
