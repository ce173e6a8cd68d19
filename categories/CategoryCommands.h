#pragma once

#include "core/DialogOutcome.h"

#include <QString>

class MainState;
class Ports;

// The add-category dialog's "Dodaj": an empty category file of that name, then no category is
// current and the window shows nothing.
DialogOutcome addCategory(MainState &state, Ports &ports, const QString &name);

// Whether the rename dialog may open: only with a current category.
bool mayOpenRename(MainState &state, Ports &ports);

// The rename dialog's "Zmień": the current category's file takes the new name; the window keeps
// showing the same items.
DialogOutcome renameCategory(MainState &state, Ports &ports, const QString &newName);

// Deletes the current category's file after the person confirms, and empties the window.
void deleteCategory(MainState &state, Ports &ports);
