#pragma once

#include "core/DialogOutcome.h"
#include "items/ItemFields.h"

class ItemListPresenter;
class Ports;
class Session;

// Whether the change-item dialog may open: only with a current item.
bool mayOpenChangeItem(const Session &session, Ports &ports);

// Fills the fields from the stored record of the current item. When the file is missing, holds no
// such record or cannot be read, the fields keep what they held.
void fillFromCurrentRecord(const Session &session, Ports &ports, ItemFields &fields);

// Writes the fields over the record of the current item, which keeps its place in the file, and
// renames and re-marks its entry. Empty descriptions become the placeholder in the fields too.
DialogOutcome changeItem(Session &session, ItemListPresenter &presenter, Ports &ports, ItemFields &fields);
