#pragma once

#include <optional>
#include <QString>

// Loads Qt's own Polish texts, so the file dialogs and the edit fields' menus speak the program's
// language. Returns why they could not be loaded; Qt then speaks English.
std::optional<QString> installPolishQtTexts();
