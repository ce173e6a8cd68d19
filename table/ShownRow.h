#pragma once

#include <array>
#include <QString>

// A row of the table with its texts whole, for those who take the rows shown elsewhere, as printing
// does.
struct ShownRow {
    QString name;
    bool checked = false;
    std::array<QString, 4> descriptions;
};
