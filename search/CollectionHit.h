#pragma once

#include <QByteArray>
#include <vector>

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

// What a search found in one category: how many items, and the first of them whole, as many as
// were still wanted whole. Only counting the rest keeps a search that finds millions small.
struct CategoryFinds {
    QByteArray categoryFile;
    qsizetype items = 0;
    std::vector<CollectionHit> hits;
};
