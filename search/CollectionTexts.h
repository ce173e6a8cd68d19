#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

// The texts of the window that searches the whole collection that depend on what it found.
namespace CollectionTexts
{

// While the search runs and nothing is found yet.
QString searching();
// How many items were found in how many categories, in Polish number forms
// ("Znaleziono 3 pozycje w 2 kategoriach"), and that only the first are shown when more were found
// than the window keeps; none found has a sentence of its own.
QString found(qsizetype items, qsizetype categories);

// One report for the categories that could not be read: a line for each, with the system's text.
// Each is a category file and its error.
QString unreadable(const std::vector<std::pair<QByteArray, QString>> &categories);

} // namespace CollectionTexts
