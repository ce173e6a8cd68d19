#include "export/FormattedExport.h"

#include "core/Guarded.h"
#include "core/Session.h"
#include "disk/AtomicFile.h"
#include "disk/FreedMemory.h"
#include "disk/InputFile.h"
#include "export/FormattedLines.h"
#include "export/TxtName.h"
#include "format/CategoryFile.h"
#include "format/FileNames.h"
#include "lists/Utf8Order.h"

#include <charconv>
#include <optional>
#include <vector>

namespace
{

// How much of the exported file is gathered before it is handed to the disk.
constexpr qsizetype ExportWritePiece = qsizetype(1) << 20;
// The lines lie in file order, so each step of the sorted order jumps about their block: a line is
// asked for this many steps before it is copied.
constexpr size_t ExportPrefetchDistance = 8;

struct SortedLines {
    FormattedLines lines;
    // The lines' numbers in the order they are written.
    std::vector<quint32> order;
};

SortedLines sortedLines(const QByteArray &path, const ExportOptions &options)
{
    // The file is let go once its lines are composed, before the sort needs its memory.
    FormattedLines lines(CategoryFile::forReading(readWholeFile(path)), options);
    // Sorted like the item list; numbers are given after sorting, so they never take part in it.
    std::vector<quint32> order =
        Collation::stableOrderOfUtf8(lines.count(), [&lines](quint32 line) { return lines.text(line); });
    return {std::move(lines), std::move(order)};
}

void writeSortedLines(const QByteArray &path, const SortedLines &sorted, bool numbering)
{
    AtomicFile file(path, AtomicFile::Target::Replace);
    QByteArray piece;
    piece.reserve(ExportWritePiece);
    char number[24];
    const size_t count = sorted.order.size();
    for (size_t place = 0; place < count; ++place) {
        if (place + ExportPrefetchDistance < count)
            __builtin_prefetch(sorted.lines.withLineEnd(sorted.order[place + ExportPrefetchDistance]).data());
        if (numbering) {
            piece.append(number, std::to_chars(number, number + sizeof number, place + 1).ptr - number);
            piece.append(") ");
        }
        piece.append(sorted.lines.withLineEnd(sorted.order[place]));
        if (piece.size() >= ExportWritePiece) {
            file.write(piece);
            piece.resize(0);
        }
    }
    file.write(piece);
    file.commit();
}

// Composes and sorts the lines, asks where they go and writes them there.
DialogOutcome exportSorted(const QByteArray &path, Ports &ports, const ExportOptions &options)
{
    std::optional<SortedLines> sorted;
    if (!guarded(ports, [&] { sorted.emplace(sortedLines(path, options)); }))
        return DialogOutcome::StayOpen;
    const QString chosen =
        ports.chooseSaveFile(QStringLiteral("Plik tekstowy (*.txt)"), HiddenFiles::PlatformDefault, {});
    if (chosen.isEmpty())
        return DialogOutcome::Close;
    const bool written = guardedChange(
        ports, [&] { writeSortedLines(FileNames::fromTyped(txtName(chosen)), *sorted, options.numbering); },
        [] {});
    return written ? DialogOutcome::Close : DialogOutcome::StayOpen;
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
    const DialogOutcome outcome = exportSorted(*path, ports, options);
    // The lines took more than the file's size; the program goes on without holding that.
    returnFreedMemory();
    return outcome;
}
