#include "format/CsvCheckMark.h"

#include "format/LowerCase.h"

#include <array>

namespace
{

bool isCheckMarkSpace(char c)
{
    return c == ' ' || c == '\t';
}

bool equalsLowered(QByteArrayView field, QByteArrayView lowerWord)
{
    if (field.size() != lowerWord.size())
        return false;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (LowerCase::lower(field[i]) != lowerWord[i])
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
