#pragma once

#include "core/ItemListPresenter.h"
#include "core/Session.h"

#include "FakePorts.h"
#include "TempStartDir.h"

#include <QStringList>

// A start directory and the main window's session and presenter on it, for the category commands.
struct CategoryFixture {
    TempStartDir dir;
    Session session{dir.nativePath()};
    ItemListPresenter presenter;
    FakePorts ports;

    // The window as after opening the category: one checked item chosen, its labels shown, the
    // count and the load gauge set, the category list loaded.
    void show(const QString &category);
};

// Everything the window shows, one line per field, so a comparison names what changed.
QStringList windowOf(const Session &session, const ItemListPresenter &presenter);
QStringList listedCategories(const Session &session);
// Every entry under root with its size, hidden ones included.
QStringList fileTree(const QString &root);
