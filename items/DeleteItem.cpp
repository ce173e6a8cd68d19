#include "items/DeleteItem.h"

#include "core/Guarded.h"
#include "core/MainState.h"
#include "disk/AtomicFile.h"
#include "disk/FreedMemory.h"
#include "format/Cp1250.h"
#include "format/LineBuffer.h"
#include "format/RecordRewrite.h"
#include "items/ItemMessages.h"
#include "items/RecordOfItem.h"

#include <QScopeGuard>

namespace
{

bool confirmed(MainState &state, Ports &ports)
{
    if (state.currentItem.isEmpty()) {
        ports.information(QStringLiteral("Zaznacz pozycję do usunięcia !"));
        return false;
    }
    // Whole: two names alike as far as the list shows them are told apart here.
    return ports.confirm(
        QStringLiteral("Potwierdź usunięcie pozycji \"%1\"").arg(Cp1250::decode(state.currentItem)));
}

void showDeletion(MainState &state, qsizetype lines)
{
    SortedListModel &list = state.itemList;
    const qsizetype row = list.indexOf(state.currentItem);
    if (row >= 0)
        list.removeAt(row);
    if (lines == 0) {
        state.loadGauge.setMaximum(1);
        state.loadGauge.setProgress(int(list.count() + 1));
        state.setCount(0);
    } else {
        // The progress is left alone: the gauge lowers it where the new maximum is smaller.
        state.loadGauge.setMaximum(int(lines / 3));
        state.setCount(list.count());
    }
    state.clearLabels();
    state.clearCurrentItem();
}

} // namespace

void deleteItem(MainState &state, Ports &ports)
{
    if (!confirmed(state, ports))
        return;
    // The file's text and its rewrite are let go of when the command ends, and their memory with them.
    const auto giveBack = qScopeGuard(returnFreedMemory);
    const std::optional<LoadedRecord> loaded = loadRecordOfCurrentItem(state, ports);
    if (!loaded)
        return;
    if (!loaded->record) {
        // Removing the entry of a record the file does not hold would show a deletion never stored.
        ports.information(ItemMessages::noRecord(state.currentItem));
        return;
    }
    const RecordRewrite::Pieces rest = RecordRewrite::removed(loaded->file, *loaded->record);
    guardedChange(
        ports,
        [&] {
            writeWholeFile(state.categoryPath(), {rest.before, rest.after});
        },
        [&] {
            showDeletion(state, LineBuffer::countLines({rest.before, rest.after}));
        });
}
