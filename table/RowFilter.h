#pragma once

#include <functional>
#include <optional>
#include <QString>
#include <vector>

class CategoryRows;

// Which rows hold a text as the "Szukaj" button finds it: in the name or in one of the four
// descriptions, each text on its own, letter case ignored, Polish capitals too; never in the check
// mark's flag and never across the marker between two texts.
namespace RowFilter
{

// For each row in file order, whether it holds text. An empty text is held by none. stopped is
// asked before each piece of the bytes is searched; once it says so the filter gives up and returns
// nothing.
std::optional<std::vector<bool>> matchingRows(const CategoryRows &rows, const QString &text,
                                              const std::function<bool()> &stopped = {},
                                              qsizetype piece = qsizetype(1) << 18);

} // namespace RowFilter
