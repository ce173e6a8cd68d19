#pragma once

#include "core/DialogOutcome.h"
#include "items/ItemFields.h"

class MainState;
class Ports;

// Whether the change-item dialog may open: only with a current item.
bool mayOpenChangeItem(MainState &state, Ports &ports);

// Fills the fields from the stored record of the current item. When the file is missing, holds no
// such record or cannot be read, the fields keep what they held.
void fillFromCurrentRecord(MainState &state, Ports &ports, ItemFields &fields);

// Writes the fields over the record of the current item, which keeps its place in the file, and
// renames and re-marks its entry. Empty descriptions become the placeholder in the fields too.
DialogOutcome changeItem(MainState &state, Ports &ports, ItemFields &fields);
