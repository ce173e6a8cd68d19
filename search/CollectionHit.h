#pragma once

#include <QByteArray>

// One item that holds the searched text, in one category of the collection.
struct CollectionHit {
    // The category's file in the category directory, named exactly as on disk.
    QByteArray categoryFile;
    // The item's name as stored.
    QByteArray itemName;
    // 0 when the name holds the text, otherwise the first description that does, 1 to 4.
    int matchedText = 0;
    // That description, as far as a list shows it; empty when the name holds the text.
    QByteArray description;
};
