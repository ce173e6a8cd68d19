/*
 * Grows the caller's buffer in place; an empty line still adds CR LF.
 */
#include "export/ExportedText.h"

void appendExportedLine(QByteArray &file, const QString &line)
{
    file.append(line.toUtf8());
    file.append(ExportedLineEnd);
}
