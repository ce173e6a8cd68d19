/*
 * Times the import of a CSV file as a new category against reading and rewriting the same file.
 * report() makes the CSV from the sample category, runs one untimed import whose result must match
 * the sample byte for byte, then times import and floor in turn. BenchPorts gives the answers a
 * person would and keeps what the import reports. Each import is followed by removeImported(), so
 * the next one again starts without the category.
 */
#include "bench/CsvTimings.h"

#include "bench/BenchPorts.h"
#include "bench/Floors.h"
#include "bench/Measure.h"
#include "bench/ResultLine.h"
#include "bench/SampleCategory.h"
#include "categories/CsvImport.h"
#include "categories/CsvImportMessages.h"
#include "core/Session.h"
#include "disk/AtomicFile.h"
#include "disk/CategoryPaths.h"
#include "disk/InputFile.h"
#include "format/CategoryFile.h"
#include "format/CsvWriter.h"
#include "format/RecordFormat.h"

#include <cstdio>
#include <cstdlib>
#include <QFile>

namespace
{

const QString kImportedCategory = QStringLiteral("Import CSV");

void requireCsv(bool ok, const char *what)
{
    if (ok)
        return;
    std::fprintf(stderr, "kwib-bench: csv-import %s\n", what);
    std::exit(1);
}

QByteArray csvOfSampleCategory(int items)
{
    const CategoryFile file(SampleCategory::fileBytes(items));
    CsvWriter writer;
    // Half as much again as the category, a first guess at what the CSV needs: 1000000 bytes
    // reserve 1500000.
    writer.reserve(file.bytes().size() + file.bytes().size() / 2);
    // A flag that cannot be read is written as false.
    for (const CategoryRecord &record : file)
        writer.addRecord(record, Record::readFlag(record.flag()).value_or(false));
    return writer.takeBytes();
}

// Floors::rewrite() wants an edit function; this one changes nothing, so the floor is only the
// reading and the writing.
QByteArray csvFloorKeepsTheBytes(QByteArray bytes)
{
    return bytes;
}

} // namespace

namespace CsvTimings
{

void report(const QString &startDir, int items, int runs)
{
    const QString csvPath = startDir + QStringLiteral("/Książki.csv");
    writeWholeFile(QFile::encodeName(csvPath), csvOfSampleCategory(items));
    const QString floorTarget = startDir + QStringLiteral("/floor-csv.out");
    Session session(QFile::encodeName(startDir));
    BenchPorts ports(startDir + QStringLiteral("/lista.txt"));
    const QByteArray imported = CategoryPaths::pathOf(session.startDir(), kImportedCategory);
    const QString told = CsvImportMessages::imported(items, kImportedCategory);

    // The whole of this is timed, reading the CSV file included.
    const auto importOnce = [&] {
        const std::optional<CsvImportFile> file = readCsvImport(ports, csvPath);
        requireCsv(file.has_value(), "refused the file");
        requireCsv(importCsvCategory(session, ports, *file, kImportedCategory) == DialogOutcome::Close,
                   "left its dialog open");
        // The exact text is compared, so an error, another count or no message at all ends the
        // benchmark. Taking the report also clears it for the next import.
        requireCsv(ports.takeReport() == told, "told otherwise than the count it imported");
    };
    // Runs outside the timed part and doubles as a check that the import created its file.
    const auto removeImported = [&] {
        requireCsv(QFile::remove(QFile::decodeName(imported)), "made no file");
    };

    // This untimed pass proves the round trip from category to CSV and back, and warms up the
    // import as the rewrite below does the floor. The timed loop therefore drops no run.
    importOnce();
    requireCsv(readWholeFile(imported) == SampleCategory::fileBytes(items), "gave back other bytes");
    removeImported();
    Floors::rewrite(csvPath, floorTarget, csvFloorKeepsTheBytes);

    std::vector<double> command;
    std::vector<double> floor;
    for (int r = 0; r < runs; ++r) {
        command.push_back(Measure::timeMs(importOnce));
        removeImported();
        floor.push_back(
            Measure::timeMs([&] { Floors::rewrite(csvPath, floorTarget, csvFloorKeepsTheBytes); }));
    }
    printResultLine(QStringLiteral("csv-import"), items, Measure::median(command), Measure::median(floor),
                    Measure::peakRssMb());
}

} // namespace CsvTimings
