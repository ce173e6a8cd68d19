/*
 * Turns a CSV file into a new category in two stages. Reading yields a CsvImportFile with the
 * finished category bytes, or nothing once a problem was reported; importing then checks the typed
 * name and saves those bytes unchanged. Nothing is written to the category directory before the
 * second stage, so a bad file or a cancelled choice leaves no trace there.
 */
#include "categories/CsvImport.h"

#include "categories/CategoryCommands.h"
#include "categories/CategoryFiles.h"
#include "categories/CsvImportMessages.h"
#include "core/Guarded.h"
#include "core/Ports.h"
#include "core/ReloadCategoryList.h"
#include "disk/InputFile.h"
#include "format/CsvReader.h"
#include "format/FileNames.h"

#include <QFileInfo>

namespace
{

// As many as one error box shows and a person can mend at one sitting.
constexpr int kCsvProblemsShown = 10;

} // namespace

QString csvImportFilter()
{
    return QStringLiteral("Plik CSV|*.csv|Wszystkie pliki|*");
}

std::optional<CsvImportFile> chooseCsvImport(Ports &ports)
{
    const QString path = ports.chooseOpenFile(csvImportFilter());
    if (path.isEmpty())
        return std::nullopt;
    return readCsvImport(ports, path);
}

std::optional<CsvImportFile> readCsvImport(Ports &ports, const QString &path)
{
    CsvCategory read;
    // The category file is written over the file's bytes, which are read for it alone.
    if (!guarded(ports, [&] {
            read = CsvReader::read(readCategoryFile(FileNames::fromTyped(path)), kCsvProblemsShown);
        }))
        return std::nullopt;
    const QFileInfo info(path);
    // One bad row refuses the whole file, so importCsvCategory never gets part of a spreadsheet.
    if (!read.problems.isEmpty()) {
        ports.reportError(CsvImportMessages::problems(info.fileName(), read));
        return std::nullopt;
    }
    // Only the last extension goes: "books.2.csv" proposes "books.2".
    return CsvImportFile{std::move(read.fileBytes), read.records, info.completeBaseName()};
}

DialogOutcome importCsvCategory(Session &session, Ports &ports, const CsvImportFile &file,
                                const QString &name)
{
    const std::optional<QByteArray> path = newCategoryPath(session, ports, name);
    if (!path)
        return DialogOutcome::StayOpen;
    // A failed save keeps the dialog open, and the file's bytes are untouched, so the person can
    // try again without reading the CSV file anew.
    const bool saved = guardedChange(
        ports, [&] { CategoryFiles::createWith(*path, file.categoryBytes); },
        [&] {
            reloadCategoryList(session);
            ports.information(CsvImportMessages::imported(file.records, name));
        });
    return saved ? DialogOutcome::Close : DialogOutcome::StayOpen;
}
