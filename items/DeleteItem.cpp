#include "items/DeleteItem.h"

#include "core/Guarded.h"
#include "core/ItemListPresenter.h"
#include "core/Session.h"
#include "disk/AtomicFile.h"
#include "disk/FreedMemory.h"
#include "format/Cp1250.h"
#include "format/RecordRewrite.h"
#include "items/ItemMessages.h"
#include "items/RecordOfItem.h"

#include <QScopeGuard>

namespace
{

bool confirmed(const Session &session, Ports &ports)
{
    if (session.currentItem().isEmpty()) {
        ports.information(QStringLiteral("Zaznacz pozycję do usunięcia !"));
        return false;
    }
    // Whole: two names alike as far as the list shows them are told apart here.
    return ports.confirm(
        QStringLiteral("Potwierdź usunięcie pozycji \"%1\"").arg(Cp1250::decode(session.currentItem())));
}

} // namespace

void deleteItem(Session &session, ItemListPresenter &presenter, Ports &ports)
{
    if (!confirmed(session, ports))
        return;
    // The file's text and its rewrite are let go of when the command ends, and their memory with them.
    const auto giveBack = qScopeGuard(returnFreedMemory);
    const QByteArray path = session.categoryPath();
    const std::optional<LoadedRecord> loaded = loadRecordOfItem(path, session.currentItem(), ports);
    if (!loaded)
        return;
    if (!loaded->record) {
        // Removing the entry of a record the file does not hold would show a deletion never stored.
        ports.information(ItemMessages::noRecord(session.currentItem()));
        return;
    }
    const RecordRewrite::Pieces rest = RecordRewrite::removed(loaded->file, *loaded->record);
    guardedChange(
        ports,
        [&] {
            writeWholeFile(path, {rest.before, rest.after});
        },
        [&] {
            presenter.removed(session.currentItem(), RecordRewrite::bufferLines(loaded->file, rest));
            session.clearCurrentItem();
        });
}
