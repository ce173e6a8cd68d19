#pragma once

#include <QByteArray>
#include <QString>

struct CategoryWindow;

// The commands a person gives the window, by name, each with the answers a person would give:
// "add item" (Nowy), "change item" (the current item becomes "Alfa 2"), "delete item" (confirmed),
// "search ignoring case" and "search matching case" (for "alfa"), "name export" and
// "formatted export" (to exportFile), "add category" and "import" (as "Nowa", the import from
// importSource), "rename category" (to "Nowa"), "delete category" (confirmed), "open category"
// (Filmy again) and "item details" (a click on Alfa).
namespace PersonCommands
{

const QString exportFile = QStringLiteral("lista.txt");
const QString importSource = QStringLiteral("zrodlo.kw");

// description fills every description the added or changed item gets.
void give(const QString &command, CategoryWindow &window, const QByteArray &description = "opis");

} // namespace PersonCommands
