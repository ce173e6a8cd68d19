#pragma once

#include "core/ItemListPresenter.h"

#include <QByteArray>
#include <QList>

// Shows the entries ("+name" ticked, "-name" not) in the presenter as a load of a file of fileLines
// lines (at least one) that lists them leaves it.
void showLoaded(ItemListPresenter &presenter, const QList<QByteArray> &entries, qsizetype fileLines);
