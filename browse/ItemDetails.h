#pragma once

#include <QtGlobal>

class MainState;
class Ports;

// Makes the item list's entry at row the current item and shows the description texts of the
// first record of that name, read from the file afresh.
void showItemDetails(MainState &state, Ports &ports, qsizetype row);

// Put the current item's name, or the text of description label index (0 to 3), on the clipboard;
// an empty text leaves the clipboard as it was.
void copyCurrentItem(MainState &state, Ports &ports);
void copyLabel(MainState &state, Ports &ports, int index);
