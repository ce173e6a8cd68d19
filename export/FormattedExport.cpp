#include "export/FormattedExport.h"

#include "core/Guarded.h"
#include "core/MainState.h"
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

// Reads the next line into lineText and splits it, as every walk leaves the main window's fields.
void readAndSplit(MainState &state, WalkReader &reader)
{
    state.lineText = reader.readLine().toByteArray();
    state.splitLineText();
}

std::vector<QString> composeLines(MainState &state, const ExportOptions &options)
{
    std::vector<QString> lines;
    WalkReader reader(state.categoryPath());
    for (;;) {
        state.lineText = reader.readLine().toByteArray();
        if (state.lineText.isEmpty())
            break;
        state.splitLineText();
        RecordTexts record;
        record.name = Cp1250::decode(state.lineBeforeMarker);
        record.flag = state.lineAfterMarker;
        readAndSplit(state, reader);
        record.descriptions[0] = Cp1250::decode(state.lineBeforeMarker);
        record.descriptions[1] = Cp1250::decode(state.lineAfterMarker);
        readAndSplit(state, reader);
        record.descriptions[2] = Cp1250::decode(state.lineBeforeMarker);
        record.descriptions[3] = Cp1250::decode(state.lineAfterMarker);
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

bool mayOpenFormattedExport(MainState &state, Ports &ports)
{
    if (!state.currentCategory().isEmpty())
        return true;
    ports.information(QStringLiteral("Musisz wybrać kategorię !"));
    return false;
}

DialogOutcome formattedExport(MainState &state, Ports &ports, const ExportOptions &options)
{
    if (!state.categoryFileExists())
        return DialogOutcome::Close;
    std::vector<QString> lines;
    if (!guarded(ports, [&] { lines = composeLines(state, options); }))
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
