#pragma once

#include <QByteArray>
#include <QString>

// File names and paths are bytes on Linux, and folders that come from old archives or other
// machines hold names that are not UTF-8. Every file operation keeps the bytes; only what is shown
// is decoded.
namespace FileNames
{

// UTF-8 where the bytes are valid UTF-8; otherwise Windows-1250, the code page category files
// were named in where they came from.
QString shown(QByteArrayView bytes);
bool isUtf8(QByteArrayView bytes);

// Every category file is named after its category with this added, in any letter case.
inline const QByteArray CategoryExtension = QByteArrayLiteral(".kw");
bool hasCategoryExtension(QByteArrayView fileName);
// The name a category file is shown under: its file name cut before the last dot.
QString categoryName(QByteArrayView fileName);

// How a name or path typed in the program, or chosen in a file dialog, is written to the disk.
QByteArray fromTyped(const QString &text);

} // namespace FileNames
