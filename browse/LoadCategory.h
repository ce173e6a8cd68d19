#pragma once

#include <QByteArray>

class ItemListPresenter;
class Ports;
class Session;

// Makes the category in that file the current one, as a click on its entry does, and loads it into
// the item list with the check marks of its records. A missing file changes nothing else; errors
// are reported and leave what was loaded up to them.
void loadCategory(Session &session, ItemListPresenter &presenter, Ports &ports,
                  const QByteArray &categoryFile);
