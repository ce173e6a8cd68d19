/*
 * Builds the messages on each call; a name's stored Windows-1250 bytes are turned into text before
 * being inserted.
 */
#include "items/ItemMessages.h"

#include "lists/ShownText.h"

namespace ItemMessages
{

QString emptyName()
{
    return QStringLiteral("Musisz wpisać nazwę pozycji !");
}

QString noRecord(QByteArrayView name)
{
    return QStringLiteral("Pozycja \"%1\" nie istnieje w kategorii !").arg(ShownText::fromCp1250(name));
}

} // namespace ItemMessages
