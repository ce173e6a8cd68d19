#include "items/AddItem.h"

#include "core/Guarded.h"
#include "core/MainState.h"
#include "disk/AtomicFile.h"
#include "disk/InputFile.h"
#include "format/Cp1250.h"
#include "items/EditBufferRelease.h"
#include "items/ItemMessages.h"

bool mayOpenAddItem(MainState &state, Ports &ports)
{
    if (!state.currentCategory().isEmpty())
        return true;
    ports.information(QStringLiteral("Musisz wybrać kategorię !"));
    return false;
}

namespace
{

// What a load does for each record it reads, so the list looks as after a fresh load.
void showAddedEntry(MainState &state, const ItemFields &fields)
{
    state.clearCurrentItem();
    state.clearLabels();
    state.loadGauge.setMaximum(int(state.editBuffer.count() / 3));
    state.itemList.insertSorted(fields.name);
    for (qsizetype row = state.itemList.indexOf(fields.name); row >= 0;
         row = state.itemList.indexOf(fields.name, row + 1))
        state.itemList.setChecked(row, fields.checked);
    state.loadGauge.setProgress(int(state.itemList.count() + 1));
    state.setCount(state.itemList.count());
}

} // namespace

DialogOutcome addItem(MainState &state, Ports &ports, const ItemFields &fields)
{
    // Only the entries shown count: after a search a hidden record of the same name passes.
    if (state.itemList.indexOf(fields.name) >= 0) {
        ports.information(QStringLiteral("Pozycja \"%1\" już istnieje !").arg(Cp1250::decode(fields.name)));
        return DialogOutcome::StayOpen;
    }
    if (fields.name.isEmpty()) {
        ports.information(ItemMessages::emptyName());
        return DialogOutcome::Close;
    }
    const QByteArray path = state.categoryPath();
    const EditBufferRelease release(state);
    const bool saved = guardedChange(
        ports,
        [&] {
            state.editBuffer.setText(readCategoryFile(path));
            for (const QByteArray &line : recordLines(fields))
                state.editBuffer.append(line);
            writeWholeFile(path, state.editBuffer.text());
        },
        // The buffer holds exactly what was saved, so its line count is the file's.
        [&] { showAddedEntry(state, fields); });
    return saved ? DialogOutcome::Close : DialogOutcome::StayOpen;
}
