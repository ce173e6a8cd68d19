#pragma once

#include <QString>

// Texts the category dialogs share.
namespace CategoryMessages
{

QString emptyName();
QString nameTaken(const QString &name);

} // namespace CategoryMessages
