#pragma once

#include "core/ItemListPresenter.h"
#include "core/Session.h"

#include "FakePorts.h"

#include <QByteArray>
#include <QStringList>

// The main window's session and presenter over a start directory, driven by the person's clicks,
// with what the person was shown.
struct CategoryWindow {
    explicit CategoryWindow(const QByteArray &startDir) : session(startDir) {}

    Session session;
    ItemListPresenter presenter;
    FakePorts ports;

    // A click on the category's entry in the category list.
    void open(const QString &category);
    // A click on the row of the category list as it is listed afresh.
    void openListed(qsizetype row);
    // A click on the item's entry in the item list; the item must be listed.
    void click(const QByteArray &item);

    // "<kind>: <text>" for everything shown, in order.
    QStringList shown() const;
    // The item list's entries, "+" marking a checked one.
    QStringList items() const;
    // What the window shows besides its boxes, a line each: the category list, the chosen category,
    // the item list, the count panel and the load gauge.
    QStringList view() const;
};
