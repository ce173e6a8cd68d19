#pragma once

#include "TempStartDir.h"

#include <QByteArray>
#include <QStringList>

// The category most reliability tests start from: a checked item with a description and a plain one.
inline const QByteArray Filmy = kwBytes("Alfa|-1\nrok|1999\n | \nBeta|0\n | \n | \n");
// Its entries as the item list shows them.
inline const QStringList FilmyListed{"Alfa+", "Beta"};
