#pragma once

#include "core/DialogOutcome.h"
#include "items/ItemFields.h"

class MainState;
class Ports;

// Whether the add-item dialog may open: only with a current category.
bool mayOpenAddItem(MainState &state, Ports &ports);

// Appends the fields' record to the current category's file and shows the new entry as a load would.
DialogOutcome addItem(MainState &state, Ports &ports, const ItemFields &fields);
