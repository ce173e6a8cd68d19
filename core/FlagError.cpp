#include "core/FlagError.h"

#include "disk/KwibError.h"
#include "format/RecordFormat.h"
#include "lists/ShownText.h"

QString invalidFlagMessage(QByteArrayView text)
{
    // A flag can be megabytes long; the box quotes it as the lists show a text.
    return QStringLiteral("'%1' is not a valid boolean value").arg(ShownText::fromCp1250(text));
}

bool readFlagOrThrow(QByteArrayView text)
{
    const auto flag = Record::readFlag(text);
    if (!flag)
        throw KwibError(invalidFlagMessage(text));
    return *flag;
}
