/*
 * Builds the whole export in memory, one displayed row after another, and writes it in a single
 * call once a category is open and a file name chosen.
 */
#include "export/ExportNames.h"

#include "core/Guarded.h"
#include "core/ItemListPresenter.h"
#include "core/Session.h"
#include "disk/AtomicFile.h"
#include "export/ExportedText.h"
#include "export/TxtName.h"
#include "format/FileNames.h"

void exportItemNames(const Session &session, const ItemListPresenter &presenter, Ports &ports)
{
    if (session.currentCategory().isEmpty()) {
        ports.information(QStringLiteral("Musisz wybrać kategorię !"));
        return;
    }
    const QString chosen =
        ports.chooseSaveFile(QStringLiteral("plik tekstowy (*.txt)"), HiddenFiles::Listed, {});
    if (chosen.isEmpty())
        return;
    QByteArray file;
    const SortedListModel &list = presenter.itemList();
    for (qsizetype row = 0; row < list.count(); ++row) {
        // Asks for a row 16 steps before its text is needed; during the last 16 rows that number
        // lies past the end of the list.
        list.prefetch(row + 16);
        appendExportedLine(file, list.displayText(row));
    }
    guarded(ports, [&] { writeWholeFile(FileNames::fromTyped(txtName(chosen)), file); });
}
