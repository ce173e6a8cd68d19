/*
 * Lowers bytes by looking each one up in a 256-entry table built at compile time. Text takes the
 * same path by way of its Windows-1250 bytes, so both forms agree on every letter the code page
 * holds.
 */
#include "format/LowerCase.h"

#include "format/Cp1250.h"

#include <array>

namespace
{

using Table = std::array<unsigned char, 256>;

constexpr Table buildTable()
{
    Table table{};
    // Every byte first maps to itself, so digits, line ends and small letters pass through
    // unchanged.
    for (int b = 0; b < 256; ++b)
        table[size_t(b)] = static_cast<unsigned char>(b);
    for (int b = 'A'; b <= 'Z'; ++b)
        table[size_t(b)] = static_cast<unsigned char>(b + 0x20);
    // Capitals of the upper half whose small letters do not lie 0x20 above them.
    constexpr unsigned char scattered[][2] = {
        {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D}, {0x8E, 0x9E}, {0x8F, 0x9F},
        {0xA3, 0xB3}, {0xA5, 0xB9}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xBC, 0xBE},
    };
    for (const auto &pair : scattered)
        table[pair[0]] = pair[1];
    // 0xD7 is the multiplication sign and 0xDF the sharp s, which has no capital here.
    for (int b = 0xC0; b <= 0xDE; ++b) {
        if (b != 0xD7)
            table[size_t(b)] = static_cast<unsigned char>(b + 0x20);
    }
    return table;
}

constexpr Table kLower = buildTable();

} // namespace

namespace LowerCase
{

char lower(char byte)
{
    // char may be signed: without the cast, byte 0xA3 would index the table at -93.
    return static_cast<char>(kLower[static_cast<unsigned char>(byte)]);
}

QByteArray lowered(QByteArrayView bytes)
{
    QByteArray result(bytes.size(), Qt::Uninitialized);
    lowerInto(bytes, result.data());
    return result;
}

void lowerInto(QByteArrayView bytes, char *out)
{
    for (const char b : bytes)
        *out++ = lower(b);
}

QString lowered(QStringView text)
{
    const QByteArray bytes = Cp1250::encode(text);
    QString result(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // One index serves both only while encode gives one byte per UTF-16 unit, so a character
        // it cannot hold must still take up a byte.
        result[i] = Cp1250::canEncode(text[i])
                        ? Cp1250::decodeByte(static_cast<unsigned char>(lower(bytes[i])))
                        : text[i];
    }
    return result;
}

} // namespace LowerCase
