#pragma once

#include <QByteArray>
#include <QString>

// Exported lists are read by other programs of the desktop, so they are written in its encoding,
// UTF-8, each line ended by CR LF.
void appendExportedLine(QByteArray &file, const QString &line);
