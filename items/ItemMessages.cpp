#include "items/ItemMessages.h"

#include "storage/Cp1250.h"

namespace ItemMessages
{

QString emptyName()
{
    return QStringLiteral("Musisz wpisać nazwę pozycji !");
}

QString noRecord(QByteArrayView name)
{
    return QStringLiteral("Pozycja \"%1\" nie istnieje w kategorii !").arg(Cp1250::decode(name));
}

} // namespace ItemMessages
