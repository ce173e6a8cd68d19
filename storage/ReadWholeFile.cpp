/*
 * Reads a whole file into memory, asking for errors again after readAll, which reports a failed
 * read only through error().
 */
#include "storage/ReadWholeFile.h"

#include "storage/KwibError.h"

#include <QFile>

QByteArray readWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw KwibError(file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw KwibError(file.errorString());
    return bytes;
}
