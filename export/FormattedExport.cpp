#include "export/FormattedExport.h"

#include "core/Guarded.h"
#include "core/Session.h"
#include "disk/AtomicFile.h"
#include "disk/WalkReader.h"
#include "export/ExportedText.h"
#include "export/TxtName.h"
#include "format/Cp1250.h"
#include "format/FileNames.h"
#include "format/RecordFormat.h"
#include "lists/Collation.h"

#include <vector>

namespace
{

struct RecordTexts {
    QString name;
    QByteArray flag;
    std::array<QString, 4> descriptions;
};

QString composeLine(const RecordTexts &record, const ExportOptions &options)
{
    QString line = record.name;
    if (options.checkState) {
        line += options.checkSeparator;
        line += record.flag == Record::CheckedFlag ? options.checkedText : options.uncheckedText;
    }
    for (size_t i = 0; i < 4; ++i) {
        const ExportOptions::Description &d = options.descriptions[i];
        if (d.chosen)
            line += d.left + record.descriptions[i] + d.right;
    }
    return line;
}

// Reads the next line into line and splits it there.
Record::Split readSplit(WalkReader &reader, QByteArray &line)
{
    line = reader.readLine().toByteArray();
    return Record::split(line);
}

std::vector<QString> composeLines(const QByteArray &path, const ExportOptions &options)
{
    std::vector<QString> lines;
    WalkReader reader(path);
    QByteArray line;
    for (;;) {
        line = reader.readLine().toByteArray();
        if (line.isEmpty())
            break;
        Record::Split parts = Record::split(line);
        RecordTexts record;
        record.name = Cp1250::decode(parts.beforeMarker);
        record.flag = parts.afterMarker.toByteArray();
        parts = readSplit(reader, line);
        record.descriptions[0] = Cp1250::decode(parts.beforeMarker);
        record.descriptions[1] = Cp1250::decode(parts.afterMarker);
        parts = readSplit(reader, line);
        record.descriptions[2] = Cp1250::decode(parts.beforeMarker);
        record.descriptions[3] = Cp1250::decode(parts.afterMarker);
        lines.push_back(composeLine(record, options));
    }
    return lines;
}

// Sorted like the item list; numbers are given after sorting, so they never take part in it.
QByteArray sortedFile(const std::vector<QString> &lines, bool numbering)
{
    QByteArray file;
    qsizetype number = 0;
    for (const qsizetype i : Collation::stableOrder(lines)) {
        const QString &line = lines[size_t(i)];
        appendExportedLine(file, numbering ? QString::number(++number) + QStringLiteral(") ") + line : line);
    }
    return file;
}

} // namespace

bool mayOpenFormattedExport(const Session &session, Ports &ports)
{
    if (!session.currentCategory().isEmpty())
        return true;
    ports.information(QStringLiteral("Musisz wybrać kategorię !"));
    return false;
}

DialogOutcome formattedExport(const Session &session, Ports &ports, const ExportOptions &options)
{
    const std::optional<QByteArray> path = session.existingCategoryPath();
    if (!path)
        return DialogOutcome::Close;
    std::vector<QString> lines;
    if (!guarded(ports, [&] { lines = composeLines(*path, options); }))
        return DialogOutcome::StayOpen;
    const QByteArray file = sortedFile(lines, options.numbering);
    const QString chosen =
        ports.chooseSaveFile(QStringLiteral("Plik tekstowy (*.txt)"), HiddenFiles::PlatformDefault);
    if (chosen.isEmpty())
        return DialogOutcome::Close;
    const bool written = guardedChange(
        ports, [&] { writeWholeFile(FileNames::fromTyped(txtName(chosen)), file); }, [] {});
    return written ? DialogOutcome::Close : DialogOutcome::StayOpen;
}
