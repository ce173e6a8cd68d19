/*
 * Checks UTF-8 sequences one at a time and turns a field's raw bytes into readable text. The
 * quoting is taken off first; then each byte from 0x80 up is tried as the start of a sequence, and
 * falls back to Windows-1250 on its own.
 */
#include "format/CsvText.h"

#include "format/Cp1250.h"

namespace
{

// A quoted field's text: without its quotes, doubled quotes single.
QByteArray unquotedCsvField(QByteArrayView written)
{
    if (!written.startsWith('"'))
        return written.toByteArray();
    QByteArray text;
    for (qsizetype i = 1; i < written.size(); ++i) {
        // Steps onto the second quote of a pair, which is then appended: "a""b" gives a"b. A quote
        // without a partner is dropped.
        if (written[i] == '"' && i + 1 < written.size() && written[i + 1] == '"')
            ++i;
        else if (written[i] == '"')
            continue;
        text.append(written[i]);
    }
    return text;
}

} // namespace

namespace CsvText
{

int utf8SequenceAt(const uchar *p, const uchar *end, char32_t &codePoint)
{
    const uchar lead = *p;
    int length = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    // Must come before the loop, which would otherwise read past end.
    if (end - p < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if (!isUtf8Continuation(p[i]))
            return 0;
        // Each continuation byte adds six bits: C5 82 gives 0x05, then 0x142. On failure codePoint
        // may hold a partial value, so go by the returned length.
        codePoint = (codePoint << 6) | (p[i] & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // Refuses overlong forms: E0 80 80 gives 0, below 0x800.
    if (codePoint < least || surrogate || codePoint > 0x10FFFF)
        return 0;
    return length;
}

QString shown(QByteArrayView written, CsvDialect::Encoding encoding)
{
    const QByteArray field = unquotedCsvField(written);
    if (encoding == CsvDialect::Encoding::Cp1250)
        return Cp1250::decode(field);
    QString text;
    const auto *p = reinterpret_cast<const uchar *>(field.constData());
    const uchar *end = p + field.size();
    while (p < end) {
        char32_t codePoint = 0;
        const int length = *p < 0x80 ? 0 : utf8SequenceAt(p, end, codePoint);
        if (length == 0) {
            // Only one byte is passed, so the next may still start a valid sequence.
            text.append(Cp1250::decodeByte(*p++));
            continue;
        }
        text.append(QString::fromUcs4(&codePoint, 1));
        p += length;
    }
    return text;
}

} // namespace CsvText
