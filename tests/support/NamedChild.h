#pragma once

#include <QObject>
#include <QString>

// The descendant of parent with that object name. The test run stops when there is none: every
// step after would only fail less clearly.
template <typename W = QObject> W *namedChild(const QObject &parent, const QString &name)
{
    W *child = parent.findChild<W *>(name);
    if (!child)
        qFatal("no %s", qPrintable(name));
    return child;
}
