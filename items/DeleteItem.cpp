#include "items/DeleteItem.h"

#include "core/Guarded.h"
#include "core/MainState.h"
#include "items/EditBufferRelease.h"
#include "items/ItemMessages.h"
#include "items/RecordOfItem.h"
#include "storage/RecordRewrite.h"
#include "storage/ShownText.h"

namespace
{

bool confirmed(MainState &state, Ports &ports)
{
    if (state.currentItem.isEmpty()) {
        ports.information(QStringLiteral("Zaznacz pozycję do usunięcia !"));
        return false;
    }
    // A name from a file made elsewhere can be megabytes long; the box shows as much as the list.
    return ports.confirm(
        QStringLiteral("Potwierdź usunięcie pozycji \"%1\"").arg(ShownText::fromCp1250(state.currentItem)));
}

void showDeletion(MainState &state)
{
    SortedListModel &list = state.itemList;
    const qsizetype lines = state.editBuffer.count();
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
    const EditBufferRelease release(state);
    const std::optional<FoundRecord> found = loadRecordOfCurrentItem(state, ports);
    if (!found)
        return;
    if (!*found) {
        // Removing the entry of a record the file does not hold would show a deletion never stored.
        ports.information(ItemMessages::noRecord(state.currentItem));
        return;
    }
    LineBuffer &buffer = state.editBuffer;
    buffer.setText(RecordRewrite::removed(buffer.text(), **found));
    if (!guarded(ports, [&] { buffer.save(state.categoryPath()); }))
        return;
    showDeletion(state);
}
