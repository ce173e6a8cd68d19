#pragma once

#include <QByteArray>
#include <QString>

// Exported lists are read by other programs of the desktop, so they are written in its encoding,
// UTF-8, each line ended by CR LF.
inline constexpr char ExportedLineEnd[] = "\r\n";
inline constexpr qsizetype ExportedLineEndSize = qsizetype(sizeof ExportedLineEnd) - 1;

void appendExportedLine(QByteArray &file, const QString &line);
