/*
 * Converts file names between raw bytes and text, taking bytes as UTF-8 when they are valid and as
 * Cp1250 when not.
 */
#include "storage/FileNames.h"

#include "storage/Cp1250.h"

#include <QFile>
#include <QStringDecoder>

namespace FileNames
{

QString shown(QByteArrayView bytes)
{
    // Stateless makes a sequence cut off at the end an error instead of waiting for more bytes.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? Cp1250::decode(bytes) : text;
}

bool isUtf8(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // The decoder finds errors only as it makes the text.
    [[maybe_unused]] const QString text = utf8(bytes);
    return !utf8.hasError();
}

QByteArray fromTyped(const QString &text)
{
    return QFile::encodeName(text);
}

} // namespace FileNames
