#pragma once

#include <array>
#include <QByteArray>
#include <QString>

// Windows-1250, the code page of every category file. Bytes stay bytes everywhere but on screen;
// the five bytes the code page leaves unassigned map to the C1 control of the same number so that
// all 256 bytes survive a round trip.
namespace Cp1250
{

QString decode(QByteArrayView bytes);
// The same into text, whose memory serves again from one call to the next.
void decodeInto(QByteArrayView bytes, QString &text);
QChar decodeByte(unsigned char byte);
// The same text in UTF-8, appended to utf8 without a QString between: what exported files hold.
void appendUtf8(QByteArrayView bytes, QByteArray &utf8);

// Characters outside the code page become 0x1A; callers that must not lose text test canEncode first.
QByteArray encode(QStringView text);
bool canEncode(QChar c);
bool canEncode(QStringView text);

// For the CSV files, which are UTF-8: a byte's character as one to three UTF-8 bytes, and the
// byte holding a code point, or -1 where the code page has none. Neither goes through QString.
QByteArrayView utf8Of(unsigned char byte);
int byteOfCodePoint(char32_t codePoint);

// Every character of the code page lies below this code point (the highest is U+2122).
constexpr char32_t CodePointsBelow = 0x2123;
// The byte of each code point below CodePointsBelow, -1 where the code page has none: a flat table
// for loops that look a character up without a call.
const std::array<qint16, CodePointsBelow> &bytesOfCodePoints();

} // namespace Cp1250
