#pragma once

struct CategoryRecord;
class TextFinder;

// Which text of an item record holds the search text, compared as the "Szukaj" button compares:
// letter case ignored, the finder given the search text lowered. Only the item's five texts are
// searched, its name and its four descriptions, each on its own: never the checked flag, and never
// across the item marker between two texts. Returns 0 for the name, 1 to 4 for the first description
// that holds it, -1 when none does.
int matchingText(const CategoryRecord &record, const TextFinder &finder);
