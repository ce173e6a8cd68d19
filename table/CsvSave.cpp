#include "table/CsvSave.h"

#include "core/Guarded.h"
#include "core/Ports.h"
#include "disk/AtomicFile.h"
#include "format/CsvWriter.h"
#include "format/FileNames.h"
#include "table/CategoryRows.h"
#include "table/CategoryTableModel.h"

namespace
{

QString csvFileName(const QString &chosen)
{
    const qsizetype componentStart = chosen.lastIndexOf(u'/') + 1;
    if (chosen.lastIndexOf(u'.') < componentStart)
        return chosen + QStringLiteral(".csv");
    return chosen;
}

QByteArray csvOfShownRows(const CategoryTableModel &table)
{
    CsvWriter csv;
    if (const std::shared_ptr<const CategoryRows> &rows = table.rows(); rows && rows->count() > 0) {
        // The rows' texts in UTF-8 with their commas: about the file's share of the rows shown, and more.
        const qsizetype shown = table.shownCount();
        csv.reserve(rows->end() / rows->count() * shown * 5 / 4 + shown * 8);
        for (int row = 0; row < shown; ++row) {
            const qsizetype fileRow = table.fileRow(row);
            csv.addRecord(rows->record(fileRow), rows->isChecked(fileRow));
        }
    }
    return csv.takeBytes();
}

} // namespace

void saveShownRowsAsCsv(const CategoryTableModel &table, const QString &categoryName, Ports &ports)
{
    const QString chosen =
        ports.chooseSaveFile(QStringLiteral("Plik CSV (*.csv)"), HiddenFiles::PlatformDefault,
                             categoryName + QStringLiteral(".csv"));
    if (chosen.isEmpty())
        return;
    QByteArray csv;
    if (!guarded(ports, [&] { csv = csvOfShownRows(table); }))
        return;
    guardedChange(
        ports, [&] { writeWholeFile(FileNames::fromTyped(csvFileName(chosen)), csv); }, [] {});
}
