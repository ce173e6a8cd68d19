#include "format/CsvCheckMark.h"

#include <array>

namespace
{

bool isCheckMarkSpace(char c)
{
    return c == ' ' || c == '\t';
}

// The words hold only small letters, ł among them, digits and a minus; of the capitals, only those
// of their letters need lowering to match them. Read once for every row of a file, so kept short.
char lowerCheckMarkByte(char c)
{
    if (c >= 'A' && c <= 'Z')
        return char(c + ('a' - 'A'));
    return c == '\xA3' ? '\xB3' : c;
}

bool equalsLowered(QByteArrayView field, QByteArrayView lowerWord)
{
    if (field.size() != lowerWord.size())
        return false;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (lowerCheckMarkByte(field[i]) != lowerWord[i])
            return false;
    }
    return true;
}

const std::array<QByteArrayView, 6> kCheckedWords{"tak", "x", "1", "-1", "true", "prawda"};
const std::array<QByteArrayView, 5> kUncheckedWords{"", "nie", "0", "false", "fa\xB3sz"};

} // namespace

namespace CsvCheckMark
{

std::optional<bool> read(QByteArrayView field)
{
    // What the CSV writer writes, and nearly every row of a file holds: at once.
    if (field.size() == 3 && field[0] == 't' && field[1] == 'a' && field[2] == 'k')
        return true;
    if (field.size() == 3 && field[0] == 'n' && field[1] == 'i' && field[2] == 'e')
        return false;
    while (!field.isEmpty() && isCheckMarkSpace(field.front()))
        field = field.sliced(1);
    while (!field.isEmpty() && isCheckMarkSpace(field.back()))
        field.chop(1);
    for (const QByteArrayView word : kCheckedWords) {
        if (equalsLowered(field, word))
            return true;
    }
    for (const QByteArrayView word : kUncheckedWords) {
        if (equalsLowered(field, word))
            return false;
    }
    return std::nullopt;
}

} // namespace CsvCheckMark
