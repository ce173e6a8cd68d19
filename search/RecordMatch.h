#pragma once

#include <QByteArrayView>

class TextFinder;

// Which text of an item record holds the search text, compared as the "Szukaj" button compares:
// the record's lines lowered, and the search text lowered too. Only the item's five texts are
// searched, its name and its four descriptions, each on its own: never the checked flag, and never
// across the item marker between two texts. Returns 0 for the name, 1 to 4 for the first description
// that holds it, -1 when none does.
int matchingText(QByteArrayView loweredNameLine, QByteArrayView loweredFirstDescriptionLine,
                 QByteArrayView loweredSecondDescriptionLine, const TextFinder &loweredText);
