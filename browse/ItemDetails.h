#pragma once

#include <QtGlobal>

class ItemListPresenter;
class Ports;
class Session;

// Makes the item list's entry at row the current item and shows the description texts of the
// first record of that name, read from the file afresh.
void showItemDetails(Session &session, ItemListPresenter &presenter, Ports &ports, qsizetype row);

// Put the current item's name, or the text of description label index (0 to 3), on the clipboard;
// an empty text leaves the clipboard as it was.
void copyCurrentItem(const Session &session, Ports &ports);
void copyLabel(const ItemListPresenter &presenter, Ports &ports, int index);
