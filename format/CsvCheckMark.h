#pragma once

#include <optional>
#include <QByteArrayView>

// A spreadsheet's check mark column, in Windows-1250: "tak", "x", "1", "-1", "true" and "prawda"
// are checked; an empty field, "nie", "0", "false" and "fałsz" are not; letter case is ignored, and
// so are spaces around the word, which a spreadsheet's cell easily holds unseen. Anything else is
// no check mark.
namespace CsvCheckMark
{

std::optional<bool> read(QByteArrayView field);

} // namespace CsvCheckMark
