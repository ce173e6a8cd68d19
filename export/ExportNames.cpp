#include "export/ExportNames.h"

#include "core/Guarded.h"
#include "core/MainState.h"
#include "disk/AtomicFile.h"
#include "export/ExportedText.h"
#include "export/TxtName.h"
#include "format/FileNames.h"

void exportItemNames(MainState &state, Ports &ports)
{
    if (state.currentCategory().isEmpty()) {
        ports.information(QStringLiteral("Musisz wybrać kategorię !"));
        return;
    }
    const QString chosen = ports.chooseSaveFile(QStringLiteral("plik tekstowy (*.txt)"), HiddenFiles::Listed);
    if (chosen.isEmpty())
        return;
    QByteArray file;
    for (qsizetype row = 0; row < state.itemList.count(); ++row) {
        state.itemList.prefetch(row + 16);
        appendExportedLine(file, state.itemList.displayText(row));
    }
    guarded(ports, [&] { writeWholeFile(FileNames::fromTyped(txtName(chosen)), file); });
}
