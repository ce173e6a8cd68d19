#include "items/ChangeItem.h"

#include "core/Guarded.h"
#include "core/ItemListPresenter.h"
#include "core/Session.h"
#include "disk/AtomicFile.h"
#include "disk/FreedMemory.h"
#include "disk/WalkReader.h"
#include "format/LineBuffer.h"
#include "format/RecordRewrite.h"
#include "items/ItemMessages.h"
#include "items/RecordOfItem.h"

#include <QScopeGuard>

bool mayOpenChangeItem(const Session &session, Ports &ports)
{
    if (!session.currentItem().isEmpty())
        return true;
    ports.information(QStringLiteral("Wybierz pozycję, którą chcesz zmienić !"));
    return false;
}

void fillFromCurrentRecord(const Session &session, Ports &ports, ItemFields &fields)
{
    const std::optional<QByteArray> path = session.existingCategoryPath();
    if (!path)
        return;
    guarded(ports, [&] {
        WalkReader reader(*path);
        QByteArray line;
        Record::Split parts;
        const auto readSplit = [&] {
            line = reader.readLine().toByteArray();
            parts = Record::split(line);
            return QByteArrayView(line);
        };
        if (seekRecordOfItem(readSplit, session.currentItem()) < 0)
            return;
        ItemFields stored;
        stored.name = parts.beforeMarker.toByteArray();
        stored.checked = parts.afterMarker == Record::CheckedFlag;
        for (size_t i = 0; i < stored.descriptions.size(); i += 2) {
            readSplit();
            stored.descriptions[i] = parts.beforeMarker.toByteArray();
            stored.descriptions[i + 1] = parts.afterMarker.toByteArray();
        }
        fields = stored;
    });
}

DialogOutcome changeItem(Session &session, ItemListPresenter &presenter, Ports &ports, ItemFields &fields)
{
    if (fields.name.isEmpty()) {
        ports.information(ItemMessages::emptyName());
        return DialogOutcome::StayOpen;
    }
    // The file's text and its rewrite are let go of when the command ends, and their memory with them.
    const auto giveBack = qScopeGuard(returnFreedMemory);
    const QByteArray path = session.categoryPath();
    const std::optional<LoadedRecord> loaded = loadRecordOfItem(path, session.currentItem(), ports);
    if (!loaded)
        return DialogOutcome::StayOpen;
    if (!loaded->record) {
        // Writing the file back unchanged and renaming the entry would show a change never stored.
        ports.information(ItemMessages::noRecord(session.currentItem()));
        return DialogOutcome::Close;
    }
    for (QByteArray &text : fields.descriptions)
        text = Record::withPlaceholder(text);
    const RecordRewrite::Pieces changed =
        RecordRewrite::replaced(loaded->file, *loaded->record, recordLines(fields));
    const bool saved = guardedChange(
        ports,
        [&] {
            writeWholeFile(path, {changed.before, changed.record, changed.after});
        },
        [&] {
            presenter.changed(session.currentItem(), fields.name, fields.checked,
                              LineBuffer::countLines({changed.before, changed.record, changed.after}));
            // So that a following change or delete finds the item under its new name.
            session.setCurrentItem(fields.name);
        });
    return saved ? DialogOutcome::Close : DialogOutcome::StayOpen;
}
