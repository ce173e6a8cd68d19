#pragma once

#include "core/ItemListPresenter.h"

#include "TempStartDir.h"

#include <QByteArray>
#include <QList>

// The two-item category every browsing test starts from: Kolekcja znaczków (checked) with three
// description texts and one left empty, then Mapa Europy (not checked) with all four left empty.
inline QByteArray exampleCategory()
{
    return kwBytes("Kolekcja znaczk\xF3w|-1\n"
                   "album niebieski|strony 1-40\n"
                   " |do uzupe\xB3nienia\n"
                   "Mapa Europy|0\n"
                   " | \n"
                   " | \n");
}

// The item list as "+name" for a ticked entry and "-name" for one not ticked, in list order.
inline QList<QByteArray> listed(const ItemListPresenter &presenter)
{
    QList<QByteArray> result;
    for (qsizetype row = 0; row < presenter.itemList().count(); ++row)
        result.append((presenter.itemList().isChecked(row) ? "+" : "-") + presenter.itemList().text(row));
    return result;
}
