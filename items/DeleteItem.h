#pragma once

class ItemListPresenter;
class Ports;
class Session;

// Removes the current item's record from its category file and its entry from the list, after the
// person confirms.
void deleteItem(Session &session, ItemListPresenter &presenter, Ports &ports);
