#include "categories/ImportSource.h"

#include "core/Ports.h"

#include <QFileInfo>

QString importFilter()
{
    return QStringLiteral("Kategorie programu Kwib 2 (*.kw)");
}

QString chooseImportSource(Ports &ports)
{
    for (;;) {
        const QString path = ports.chooseOpenFile(importFilter());
        if (path.isEmpty()) {
            // Yes gives up here; Abort asks again.
            if (ports.askYesAbort(QStringLiteral("Chcesz anulować importowanie kategorii ?")))
                return {};
            continue;
        }
        if (QFileInfo(path).isFile())
            return path;
        // Yes asks again here; Abort gives up.
        if (!ports.askYesAbort(QStringLiteral("Wybrana kategoria nie istnieje. Chcesz dalej importować ?")))
            return {};
    }
}
