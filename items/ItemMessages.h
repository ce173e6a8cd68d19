#pragma once

#include <QByteArrayView>
#include <QString>

// Texts the item commands share.
namespace ItemMessages
{

QString emptyName();
// The file no longer holds the item the list shows (changed outside the program). A long name is
// cut as the list cuts it.
QString noRecord(QByteArrayView name);

} // namespace ItemMessages
