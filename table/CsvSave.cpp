#include "table/CsvSave.h"

#include "core/Guarded.h"
#include "core/Ports.h"
#include "disk/AtomicFile.h"
#include "format/CsvWriter.h"
#include "format/FileNames.h"
#include "table/CategoryRows.h"
#include "table/CategoryTableModel.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

namespace
{

// How many rows ahead of the one written its record is asked for.
constexpr qsizetype CsvPrefetchRows = 8;
// A big table is turned into CSV by a few threads, each a run of its rows; a small one by one.
constexpr qsizetype CsvRowsAPiece = 1 << 15;
constexpr int CsvMostPieces = 4;

QString csvFileName(const QString &chosen)
{
    const qsizetype componentStart = chosen.lastIndexOf(u'/') + 1;
    if (chosen.lastIndexOf(u'.') < componentStart)
        return chosen + QStringLiteral(".csv");
    return chosen;
}

// The shown rows first to end - 1 as CSV, after the byte order mark and the header row.
QByteArray csvOfShownRows(const CategoryTableModel &table, qsizetype first, qsizetype end)
{
    CsvWriter csv;
    const std::shared_ptr<const CategoryRows> &rows = table.rows();
    if (!rows || first >= end)
        return csv.takeBytes();
    // The rows' texts in UTF-8 with their commas: about their share of the file, and some more.
    csv.reserve(rows->end() / rows->count() * (end - first) * 5 / 4 + (end - first) * 8);
    for (qsizetype row = first; row < end; ++row) {
        if (row + 2 * CsvPrefetchRows < end)
            rows->prefetchStart(table.fileRow(int(row + 2 * CsvPrefetchRows)));
        if (row + CsvPrefetchRows < end)
            rows->prefetchRecord(table.fileRow(int(row + CsvPrefetchRows)));
        const qsizetype fileRow = table.fileRow(int(row));
        csv.addRecord(rows->record(fileRow), rows->isChecked(fileRow));
    }
    return csv.takeBytes();
}

// The CSV of the rows shown in pieces, made side by side; each piece starts with the byte order
// mark and the header row.
std::vector<QByteArray> csvPieces(const CategoryTableModel &table)
{
    const qsizetype shown = table.shownCount();
    const int threads = std::max(1, std::min(CsvMostPieces, int(std::thread::hardware_concurrency())));
    const int count = int(std::clamp<qsizetype>(shown / CsvRowsAPiece, 1, threads));
    const auto firstOf = [&](int piece) { return shown * piece / count; };
    std::vector<QByteArray> pieces(static_cast<size_t>(count));
    std::vector<std::exception_ptr> failures(static_cast<size_t>(count));
    const auto make = [&](int piece) {
        try {
            pieces[size_t(piece)] = csvOfShownRows(table, firstOf(piece), firstOf(piece + 1));
        } catch (...) {
            failures[size_t(piece)] = std::current_exception();
        }
    };
    std::vector<std::thread> helpers;
    for (int piece = 1; piece < count; ++piece)
        helpers.emplace_back(make, piece);
    make(0);
    for (std::thread &helper : helpers)
        helper.join();
    for (const std::exception_ptr &failure : failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
    return pieces;
}

void writeCsvPieces(const QByteArray &path, const std::vector<QByteArray> &pieces)
{
    const qsizetype start = CsvWriter::byteOrderMark().size() + CsvWriter::headerRow().size();
    AtomicFile file(path, AtomicFile::Target::Replace);
    for (size_t piece = 0; piece < pieces.size(); ++piece)
        file.write(piece == 0 ? QByteArrayView(pieces[piece]) : QByteArrayView(pieces[piece]).sliced(start));
    file.commit();
}

} // namespace

void saveShownRowsAsCsv(const CategoryTableModel &table, const QString &categoryName, Ports &ports)
{
    const QString chosen =
        ports.chooseSaveFile(QStringLiteral("Plik CSV (*.csv)"), HiddenFiles::PlatformDefault,
                             categoryName + QStringLiteral(".csv"));
    if (chosen.isEmpty())
        return;
    std::vector<QByteArray> pieces;
    if (!guarded(ports, [&] { pieces = csvPieces(table); }))
        return;
    guardedChange(
        ports, [&] { writeCsvPieces(FileNames::fromTyped(csvFileName(chosen)), pieces); }, [] {});
}
