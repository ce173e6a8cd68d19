#include "items/AddItem.h"

#include "core/Guarded.h"
#include "core/ItemListPresenter.h"
#include "core/Session.h"
#include "disk/AtomicFile.h"
#include "disk/FreedMemory.h"
#include "disk/InputFile.h"
#include "format/Cp1250.h"
#include "format/LineBuffer.h"
#include "items/ItemMessages.h"

#include <QScopeGuard>

bool mayOpenAddItem(const Session &session, Ports &ports)
{
    if (!session.currentCategory().isEmpty())
        return true;
    ports.information(QStringLiteral("Musisz wybrać kategorię !"));
    return false;
}

DialogOutcome addItem(Session &session, ItemListPresenter &presenter, Ports &ports, const ItemFields &fields)
{
    // Only the entries shown count: after a search a hidden record of the same name passes.
    if (presenter.itemList().indexOf(fields.name) >= 0) {
        ports.information(QStringLiteral("Pozycja \"%1\" już istnieje !").arg(Cp1250::decode(fields.name)));
        return DialogOutcome::StayOpen;
    }
    if (fields.name.isEmpty()) {
        ports.information(ItemMessages::emptyName());
        return DialogOutcome::Close;
    }
    const QByteArray path = session.categoryPath();
    // The buffer goes first, then its memory goes back, so nothing the size of a file stays held.
    const auto giveBack = qScopeGuard(returnFreedMemory);
    LineBuffer buffer;
    const bool saved = guardedChange(
        ports,
        [&] {
            buffer.setText(readCategoryFile(path));
            for (const QByteArray &line : recordLines(fields))
                buffer.append(line);
            writeWholeFile(path, buffer.text());
        },
        [&] {
            session.clearCurrentItem();
            // The buffer holds exactly what was saved, so its line count is the file's.
            presenter.added(fields.name, fields.checked, buffer.count());
        });
    return saved ? DialogOutcome::Close : DialogOutcome::StayOpen;
}
