#pragma once

#include <QByteArray>
#include <QString>

// Writes a whole file through a temporary file in the same directory renamed over the target, so a
// failed or interrupted write leaves the old file as it was and no temporary behind.
// Throws KwibError "Cannot create file %s".
void writeWholeFile(const QString &path, QByteArrayView bytes);
