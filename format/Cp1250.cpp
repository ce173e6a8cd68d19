/*
 * Converts Windows-1250 bytes to UTF-16 and UTF-8 and back, with kHigh as the one source for the
 * upper half of the code page. Two tables are derived from it on first use and kept for the
 * program's life: the UTF-8 form of each byte, and the byte of each code point. The conversions
 * are then plain lookups, one byte or one QChar at a time.
 */
#include "format/Cp1250.h"

#include <array>
#include <cstring>

namespace
{

// Indexed by the byte minus 0x80: byte 0xB3 is entry 51, U+0142. The entries must stay distinct
// and below CodePointsBelow, because bytesOfCodePoints() uses them as indexes without a check.
const char16_t kHigh[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// The array is always three bytes long, with zeros past size, so appendUtf8 may copy all three
// whatever the character takes.
struct Utf8Bytes {
    char bytes[3];
    qsizetype size;
};

const std::array<Utf8Bytes, 256> &utf8Table()
{
    static const std::array<Utf8Bytes, 256> table = [] {
        std::array<Utf8Bytes, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const char16_t u = i < 0x80 ? char16_t(i) : kHigh[i - 0x80];
            Utf8Bytes &b = t[i];
            if (u < 0x80) {
                b = {{char(u)}, 1};
            } else if (u < 0x800) {
                // U+0142 gives 0xC5 0x82: the upper five bits go in the first byte, the lower six
                // in the second.
                b = {{char(0xC0 | (u >> 6)), char(0x80 | (u & 0x3F))}, 2};
            } else {
                // U+20AC gives 0xE2 0x82 0xAC, its bits split four, six and six.
                b = {{char(0xE0 | (u >> 12)), char(0x80 | ((u >> 6) & 0x3F)), char(0x80 | (u & 0x3F))}, 3};
            }
        }
        return t;
    }();
    return table;
}

int encodeChar(QChar c)
{
    return Cp1250::byteOfCodePoint(c.unicode());
}

} // namespace

namespace Cp1250
{

const std::array<qint16, CodePointsBelow> &bytesOfCodePoints()
{
    static const std::array<qint16, CodePointsBelow> table = [] {
        std::array<qint16, CodePointsBelow> t;
        // What neither loop below fills stays -1. The element type is qint16 because it has to
        // hold 0 to 255 and -1 as well.
        t.fill(-1);
        for (int i = 0; i < 0x80; ++i)
            t[i] = qint16(i);
        for (int i = 0; i < 128; ++i)
            t[kHigh[i]] = qint16(0x80 + i);
        return t;
    }();
    return table;
}

QChar decodeByte(unsigned char byte)
{
    return byte < 0x80 ? QChar(char16_t(byte)) : QChar(kHigh[byte - 0x80]);
}

void appendUtf8(QByteArrayView bytes, QByteArray &utf8)
{
    const qsizetype start = utf8.size();
    // No character of the code page takes more than three bytes of UTF-8.
    utf8.resize(start + 3 * bytes.size());
    // Taken only after the resize, which may move the block.
    char *out = utf8.data() + start;
    for (const char b : bytes) {
        if (static_cast<unsigned char>(b) < 0x80) {
            *out++ = b;
            continue;
        }
        // Always three bytes copied, the room reserved above, so the copy has a fixed size.
        const QByteArrayView encoded = utf8Of(static_cast<unsigned char>(b));
        std::memcpy(out, encoded.data(), 3);
        out += encoded.size();
    }
    // Cuts off the room left over: three ASCII bytes reserve nine and keep three.
    utf8.truncate(out - utf8.constData());
}
QString decode(QByteArrayView bytes)
{
    QString text;
    decodeInto(bytes, text);
    return text;
}

void decodeInto(QByteArrayView bytes, QString &text)
{
    // Each byte becomes exactly one QChar, since no character of the table needs a surrogate pair.
    text.resize(bytes.size());
    QChar *out = text.data();
    for (const char b : bytes)
        *out++ = decodeByte(static_cast<unsigned char>(b));
}

QByteArray encode(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    for (const QChar c : text) {
        // A surrogate half lies above the table and gives -1, so a character outside the basic
        // plane becomes two 0x1A bytes and the result keeps the text's length.
        const int b = encodeChar(c);
        *out++ = static_cast<char>(b < 0 ? 0x1A : b);
    }
    return bytes;
}

bool canEncode(QChar c)
{
    return encodeChar(c) >= 0;
}

bool canEncode(QStringView text)
{
    // An empty text passes.
    for (const QChar c : text) {
        if (!canEncode(c))
            return false;
    }
    return true;
}

QByteArrayView utf8Of(unsigned char byte)
{
    // The view points into the static table, so it stays valid after the call.
    const Utf8Bytes &b = utf8Table()[byte];
    return QByteArrayView(b.bytes, b.size);
}

int byteOfCodePoint(char32_t codePoint)
{
    // The bound keeps a larger code point from indexing past the table.
    return codePoint < CodePointsBelow ? bytesOfCodePoints()[codePoint] : -1;
}

} // namespace Cp1250
