#pragma once

#include <QByteArray>
#include <QString>

// Throws KwibError "Cannot open file %s" when the file cannot be opened or read.
QByteArray readWholeFile(const QString &path);
