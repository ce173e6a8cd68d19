#pragma once

#include <QByteArray>
#include <QString>

// Throws KwibError with the system's own text (such as "No such file or directory") when the file
// cannot be opened or read.
QByteArray readWholeFile(const QString &path);
