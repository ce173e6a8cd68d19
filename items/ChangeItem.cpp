#include "items/ChangeItem.h"

#include "core/Guarded.h"
#include "core/MainState.h"
#include "disk/AtomicFile.h"
#include "disk/FreedMemory.h"
#include "disk/WalkReader.h"
#include "format/LineBuffer.h"
#include "format/RecordRewrite.h"
#include "items/ItemMessages.h"
#include "items/RecordOfItem.h"

#include <QScopeGuard>

bool mayOpenChangeItem(MainState &state, Ports &ports)
{
    if (!state.currentItem.isEmpty())
        return true;
    ports.information(QStringLiteral("Wybierz pozycję, którą chcesz zmienić !"));
    return false;
}

void fillFromCurrentRecord(MainState &state, Ports &ports, ItemFields &fields)
{
    if (!state.categoryFileExists())
        return;
    guarded(ports, [&] {
        WalkReader reader(state.categoryPath());
        const auto readSplit = [&] {
            state.lineText = reader.readLine().toByteArray();
            state.splitLineText();
            return QByteArrayView(state.lineText);
        };
        if (seekRecordOfItem(readSplit, state.currentItem) < 0)
            return;
        ItemFields stored;
        stored.name = state.lineBeforeMarker;
        stored.checked = state.lineAfterMarker == Record::CheckedFlag;
        for (size_t i = 0; i < stored.descriptions.size(); i += 2) {
            readSplit();
            stored.descriptions[i] = state.lineBeforeMarker;
            stored.descriptions[i + 1] = state.lineAfterMarker;
        }
        fields = stored;
    });
}

namespace
{

void showChangedEntry(MainState &state, const ItemFields &fields, qsizetype fileLines)
{
    SortedListModel &list = state.itemList;
    state.loadGauge.setMaximum(int(fileLines / 3));
    const qsizetype renamed = list.indexOf(state.currentItem);
    if (renamed >= 0)
        list.renameAt(renamed, fields.name);
    // The first entry of the new name, which with a name already shown can be another item's.
    const qsizetype marked = list.indexOf(fields.name);
    if (marked >= 0)
        list.setChecked(marked, fields.checked);
    state.loadGauge.setProgress(int(list.count() + 1));
    state.setCount(list.count());
    state.clearLabels();
    if (renamed >= 0)
        list.moveIntoPlace(renamed);
    // So that a following change or delete finds the item under its new name.
    state.currentItem = fields.name;
}

} // namespace

DialogOutcome changeItem(MainState &state, Ports &ports, ItemFields &fields)
{
    if (fields.name.isEmpty()) {
        ports.information(ItemMessages::emptyName());
        return DialogOutcome::StayOpen;
    }
    // The file's text and its rewrite are let go of when the command ends, and their memory with them.
    const auto giveBack = qScopeGuard(returnFreedMemory);
    const std::optional<LoadedRecord> loaded = loadRecordOfCurrentItem(state, ports);
    if (!loaded)
        return DialogOutcome::StayOpen;
    if (!loaded->record) {
        // Writing the file back unchanged and renaming the entry would show a change never stored.
        ports.information(ItemMessages::noRecord(state.currentItem));
        return DialogOutcome::Close;
    }
    for (QByteArray &text : fields.descriptions)
        text = Record::withPlaceholder(text);
    const RecordRewrite::Pieces changed =
        RecordRewrite::replaced(loaded->file, *loaded->record, recordLines(fields));
    const bool saved = guardedChange(
        ports,
        [&] {
            writeWholeFile(state.categoryPath(), {changed.before, changed.record, changed.after});
        },
        [&] {
            showChangedEntry(state, fields,
                             LineBuffer::countLines({changed.before, changed.record, changed.after}));
        });
    return saved ? DialogOutcome::Close : DialogOutcome::StayOpen;
}
