/*
 * Words the refusals for an empty and for a taken category name in one place.
 */
#include "categories/CategoryMessages.h"

namespace CategoryMessages
{

QString emptyName()
{
    return QStringLiteral("Musisz wpisać nazwę kategorii !");
}

QString nameTaken(const QString &name)
{
    return QStringLiteral("Kategoria \"%1\" już istnieje !").arg(name);
}

} // namespace CategoryMessages
