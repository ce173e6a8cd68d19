#pragma once

#include "core/DialogOutcome.h"

#include <optional>
#include <QByteArray>
#include <QString>

class ItemListPresenter;
class Ports;
class Session;

// The add-category dialog's "Dodaj": an empty category file of that name, then no category is
// current and the window shows nothing.
DialogOutcome addCategory(Session &session, ItemListPresenter &presenter, Ports &ports, const QString &name);

// The add dialog's rules for a new category's name: an empty, refused or taken name is told to the
// person, and the dialog is to stay open. Gives where the new category's file is to be created.
std::optional<QByteArray> newCategoryPath(Session &session, Ports &ports, const QString &name);

// Whether the rename dialog may open: only with a current category.
bool mayOpenRename(const Session &session, Ports &ports);

// The rename dialog's "Zmień": the current category's file takes the new name; the window keeps
// showing the same items.
DialogOutcome renameCategory(Session &session, Ports &ports, const QString &newName);

// Moves the current category's file to the trash after the person confirms, and empties the window.
// Where no trash can take it, the person is asked again before it is deleted for good.
void deleteCategory(Session &session, ItemListPresenter &presenter, Ports &ports);
