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

// Moves the current category's file to the trash after the person confirms, and empties the window.
// Where no trash can take it, the person is asked again before it is deleted for good.
void deleteCategory(MainState &state, Ports &ports);
