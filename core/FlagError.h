#pragma once

#include <QByteArrayView>
#include <QString>

// The standard "'%s' is not a valid boolean value" error of a name line whose flag is no truth value,
// quoting the flag cut as the lists cut a text.
QString invalidFlagMessage(QByteArrayView text);
// The flag as Record::readFlag reads it, throwing that error on anything else.
bool readFlagOrThrow(QByteArrayView text);
