#pragma once

#include "core/DialogOutcome.h"

#include <array>
#include <QString>

class Ports;
class Session;

// What each line of the formatted export holds besides the item's name. The defaults are the
// options a new run of the program starts with.
struct ExportOptions {
    struct Description {
        bool chosen = false;
        QString left;
        QString right;
    };

    bool numbering = true;
    bool checkState = false;
    QString checkSeparator = QStringLiteral(" - ");
    QString checkedText;
    QString uncheckedText;
    std::array<Description, 4> descriptions{{{true, QStringLiteral(" - "), {}}, {}, {}, {}}};
};

// The export needs a category; without one the person is told so and the dialog does not open.
bool mayOpenFormattedExport(const Session &session, Ports &ports);

// Writes every item of the current category's file, one sorted line each, to a text file the
// person chooses. The dialog stays open only when reading or writing failed.
DialogOutcome formattedExport(const Session &session, Ports &ports, const ExportOptions &options);
