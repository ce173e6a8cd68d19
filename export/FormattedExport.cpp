#include "export/FormattedExport.h"

#include "core/Guarded.h"
#include "core/Session.h"
#include "disk/AtomicFile.h"
#include "disk/InputFile.h"
#include "export/ExportedText.h"
#include "export/TxtName.h"
#include "format/CategoryFile.h"
#include "format/Cp1250.h"
#include "format/FileNames.h"
#include "format/RecordFormat.h"
#include "lists/Collation.h"

#include <vector>

namespace
{

QString composeLine(const CategoryRecord &record, const ExportOptions &options)
{
    QString line = Cp1250::decode(record.name());
    if (options.checkState) {
        line += options.checkSeparator;
        line += record.flag() == Record::CheckedFlag ? options.checkedText : options.uncheckedText;
    }
    const std::array<QByteArrayView, 4> descriptions = record.descriptions();
    for (size_t i = 0; i < descriptions.size(); ++i) {
        const ExportOptions::Description &d = options.descriptions[i];
        if (d.chosen)
            line += d.left + Cp1250::decode(descriptions[i]) + d.right;
    }
    return line;
}

std::vector<QString> composeLines(const QByteArray &path, const ExportOptions &options)
{
    const CategoryFile file(readWholeFile(path));
    std::vector<QString> lines;
    lines.reserve(size_t(file.recordCount()));
    for (const CategoryRecord &record : file)
        lines.push_back(composeLine(record, options));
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
        ports.chooseSaveFile(QStringLiteral("Plik tekstowy (*.txt)"), HiddenFiles::PlatformDefault, {});
    if (chosen.isEmpty())
        return DialogOutcome::Close;
    const bool written = guardedChange(
        ports, [&] { writeWholeFile(FileNames::fromTyped(txtName(chosen)), file); }, [] {});
    return written ? DialogOutcome::Close : DialogOutcome::StayOpen;
}
