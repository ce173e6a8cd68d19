#pragma once

#include <QString>

class ItemListPresenter;
class Ports;
class Session;

// Refills the item list with the records of the current category that hold the search text in any
// of their three lines. The search box's text is lowered for good first, whether or not a search
// follows, and every line is compared in lower case.
void searchIgnoringCase(Session &session, ItemListPresenter &presenter, Ports &ports, QString &searchText);
// The same walk comparing bytes exactly as they are.
void searchMatchingCase(Session &session, ItemListPresenter &presenter, Ports &ports,
                        const QString &searchText);
