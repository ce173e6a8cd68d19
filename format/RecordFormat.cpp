/*
 * Takes record lines apart and builds them, all on bytes without decoding. Splitting cuts at the
 * last marker, so a name may hold markers itself but a flag may not. Reading a flag accepts many
 * spellings, while writing and the name line match know only the two stored forms.
 */
#include "format/RecordFormat.h"

#include "format/Cp1250.h"

#include <cstring>

namespace Record
{

Split split(QByteArrayView line)
{
    // memrchr goes many bytes at a time: a search finding every record splits three lines of each.
    const void *marker = line.isEmpty() ? nullptr : memrchr(line.data(), Marker, size_t(line.size()));
    if (!marker)
        return {line, {}};
    const qsizetype p = static_cast<const char *>(marker) - line.data();
    return {line.first(p), line.sliced(p + 1)};
}

namespace
{

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Decimal integers and fractions with an optional sign and exponent; returns whether any digit of
// the mantissa is non-zero, which is all a flag needs (so huge numbers never overflow).
std::optional<bool> readNumber(QByteArrayView t)
{
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-'))
        ++i;
    bool digits = false;
    bool nonZero = false;
    for (; i < n && isDigit(t[i]); ++i) {
        digits = true;
        nonZero = nonZero || t[i] != '0';
    }
    if (i < n && t[i] == '.') {
        for (++i; i < n && isDigit(t[i]); ++i) {
            digits = true;
            nonZero = nonZero || t[i] != '0';
        }
    }
    // At least one mantissa digit is needed: "5." and ".5" pass, "-" and "." do not.
    if (!digits)
        return std::nullopt;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-'))
            ++i;
        if (i == n || !isDigit(t[i]))
            return std::nullopt;
        // Exponent digits are only stepped over, as they cannot change whether the value is zero:
        // "0e5" is false and "1e-999" true.
        while (i < n && isDigit(t[i]))
            ++i;
    }
    // Anything left over, even a space, makes the text no number.
    if (i != n)
        return std::nullopt;
    return nonZero;
}

bool equalsIgnoringAsciiCase(QByteArrayView a, const char *word)
{
    return a.size() == qsizetype(std::strlen(word)) && qstrnicmp(a.data(), word, a.size()) == 0;
}

} // namespace

std::optional<bool> readFlag(QByteArrayView text)
{
    // This tests whether a number was read, not its value, so "0" returns false here and never
    // reaches the words.
    if (const auto number = readNumber(text))
        return number;
    if (equalsIgnoringAsciiCase(text, "true"))
        return true;
    if (equalsIgnoringAsciiCase(text, "false"))
        return false;
    return std::nullopt;
}

const QByteArray &writeFlag(bool checked)
{
    return checked ? CheckedFlag : UncheckedFlag;
}

QByteArray nameLine(QByteArrayView name, bool checked)
{
    const QByteArray &flag = writeFlag(checked);
    QByteArray line;
    line.reserve(name.size() + 1 + flag.size());
    line.append(name).append(Marker).append(flag);
    return line;
}

QByteArray withPlaceholder(QByteArrayView text)
{
    return text.isEmpty() ? QByteArray(1, Placeholder) : text.toByteArray();
}

QByteArray descriptionLine(QByteArrayView first, QByteArrayView second)
{
    return withPlaceholder(first) + Marker + withPlaceholder(second);
}

bool isNameLineOf(QByteArrayView line, QByteArrayView name)
{
    // The size test keeps the marker lookup inside the line, and the marker test keeps "a" from
    // matching the line of "ab".
    if (line.size() <= name.size() || !line.startsWith(name) || line[name.size()] != Marker)
        return false;
    const QByteArrayView flag = line.sliced(name.size() + 1);
    // Compared byte for byte: a line flagged "1" or "True" is not matched, though readFlag takes
    // both as checked.
    return flag == UncheckedFlag || flag == CheckedFlag;
}

} // namespace Record
