#include "controls/Cp1250Validator.h"

#include "storage/Cp1250.h"

bool isStorableText(QStringView text)
{
    for (const QChar c : text) {
        if (c == u'\r' || c == u'\n' || !Cp1250::canEncode(c))
            return false;
    }
    return true;
}

QValidator::State Cp1250Validator::validate(QString &input, int &) const
{
    return isStorableText(input) ? Acceptable : Invalid;
}
