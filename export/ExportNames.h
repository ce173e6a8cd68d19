#pragma once

class ItemListPresenter;
class Ports;
class Session;

// Writes the names the item list shows, in its order, to a text file the person chooses.
void exportItemNames(const Session &session, const ItemListPresenter &presenter, Ports &ports);
