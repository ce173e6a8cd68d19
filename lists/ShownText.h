#pragma once

#include <QByteArrayView>
#include <QString>

// What a list entry, a description label, a message naming an item or an accessible name shows of
// a text. A text from a file can be megabytes long, and laying all of it out for one line of screen
// stalls the window, so the shown text stops at MaxLength characters, the last of them "…". Only the
// bytes that can be shown are decoded. The file, the clipboard, the dialogs and the exports keep the
// whole text.
namespace ShownText
{

constexpr qsizetype MaxLength = 300;

QString fromCp1250(QByteArrayView bytes);
// A text already decoded, such as a file name.
QString fromText(QString text);

} // namespace ShownText
