/*
 * Pairs the descriptions, first with second and third with fourth, into the lines after the name
 * line.
 */
#include "items/ItemFields.h"

#include "format/RecordFormat.h"

std::array<QByteArray, 3> recordLines(const ItemFields &fields)
{
    const auto &d = fields.descriptions;
    return {Record::nameLine(fields.name, fields.checked), Record::descriptionLine(d[0], d[1]),
            Record::descriptionLine(d[2], d[3])};
}
