#pragma once

#include <array>
#include <QByteArray>

// What the item dialogs gather, as Windows-1250 bytes like the category file holds them.
struct ItemFields {
    QByteArray name;
    bool checked = false;
    std::array<QByteArray, 4> descriptions;
};

// The name line and the two description lines the fields are stored as; empty descriptions become
// the placeholder.
std::array<QByteArray, 3> recordLines(const ItemFields &fields);
