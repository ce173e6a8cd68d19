/*
 * Turns file name bytes into text for the screen and typed text into bytes for the disk, and tells
 * category files by their ending.
 */
#include "format/FileNames.h"

#include "format/Cp1250.h"

#include <QFile>
#include <QStringDecoder>

namespace FileNames
{

QString shown(QByteArrayView bytes)
{
    // Stateless, so a sequence cut short at the end counts as an error.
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

bool hasCategoryExtension(QByteArrayView fileName)
{
    const qsizetype size = CategoryExtension.size();
    // The size test comes first, as last() needs that many bytes.
    return fileName.size() >= size &&
           qstrnicmp(fileName.last(size).data(), CategoryExtension.data(), size_t(size)) == 0;
}

QString categoryName(QByteArrayView fileName)
{
    // Without a dot the whole name is shown; "a.b.kw" gives "a.b".
    const qsizetype dot = fileName.lastIndexOf('.');
    return shown(dot < 0 ? fileName : fileName.first(dot));
}

QByteArray fromTyped(const QString &text)
{
    return QFile::encodeName(text);
}

} // namespace FileNames
