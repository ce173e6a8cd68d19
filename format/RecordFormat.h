#pragma once

#include <optional>
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The byte-level format of an item record: three lines, each two texts joined by the item marker.
namespace Record
{

constexpr char Marker = '\xB6';
constexpr char Placeholder = ' ';
inline const QByteArray CheckedFlag = QByteArrayLiteral("-1");
inline const QByteArray UncheckedFlag = QByteArrayLiteral("0");

struct Split {
    QByteArrayView beforeMarker;
    QByteArrayView afterMarker;
};

// Splits at the last marker. A non-empty line without any marker is all before the marker and
// nothing after it, so the same line always gives the same name.
Split split(QByteArrayView line);

// A flag text as a truth value: a number (non-zero is checked) or "True"/"False" in any case.
std::optional<bool> readFlag(QByteArrayView text);

const QByteArray &writeFlag(bool checked);
QByteArray nameLine(QByteArrayView name, bool checked);
// An empty text is stored as a single space so a description line never starts or ends with the marker.
QByteArray descriptionLine(QByteArrayView first, QByteArrayView second);
QByteArray withPlaceholder(QByteArrayView text);

// The name line the change and delete commands look for.
bool isNameLineOf(QByteArrayView line, QByteArrayView name);

} // namespace Record
