#pragma once

#include "core/DialogOutcome.h"
#include "items/ItemFields.h"

class ItemListPresenter;
class Ports;
class Session;

// Whether the add-item dialog may open: only with a current category.
bool mayOpenAddItem(const Session &session, Ports &ports);

// Appends the fields' record to the current category's file and shows the new entry as a load would.
DialogOutcome addItem(Session &session, ItemListPresenter &presenter, Ports &ports, const ItemFields &fields);
