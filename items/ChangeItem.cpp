/*
 * Replaces the current item's record in its category file. Filling the form and storing it are
 * separate steps that each load the file anew, so nothing loaded is kept while the person edits.
 * The storing step rewrites the record's three lines and saves, and its second callback brings the
 * list entry and the session's current item into line with the saved file.
 */
#include "items/ChangeItem.h"

#include "core/Guarded.h"
#include "core/ItemListPresenter.h"
#include "core/Session.h"
#include "disk/AtomicFile.h"
#include "disk/FreedMemory.h"
#include "format/RecordFormat.h"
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
    // Declared before loaded, so it runs after the file's bytes have been let go of.
    const auto giveBack = qScopeGuard(returnFreedMemory);
    const std::optional<LoadedRecord> loaded = loadRecordOfItem(*path, session.currentItem(), ports);
    // An empty loaded means the read failed; an empty record means the file was read but holds no
    // such item.
    if (!loaded || !loaded->record)
        return;
    const CategoryRecord &record = *loaded->record;
    // Copied out, because the record's texts lie in the loaded file's block, which goes when this
    // function returns.
    fields.name = record.name().toByteArray();
    fields.checked = record.flag() == Record::CheckedFlag;
    const std::array<QByteArrayView, 4> descriptions = record.descriptions();
    for (size_t i = 0; i < descriptions.size(); ++i)
        fields.descriptions[i] = descriptions[i].toByteArray();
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
    // Changes the caller's fields before the save, so they hold the placeholders even when saving
    // fails.
    for (QByteArray &text : fields.descriptions)
        text = Record::withPlaceholder(text);
    // The unchanged pieces point into loaded->file, so loaded has to outlive both the write and
    // the line count below.
    const RecordRewrite::Pieces changed =
        RecordRewrite::replaced(loaded->file, *loaded->record, recordLines(fields));
    const bool saved = guardedChange(
        ports,
        [&] {
            writeWholeFile(path, {changed.before, changed.record, changed.after});
        },
        [&] {
            presenter.changed(session.currentItem(), fields.name, fields.checked,
                              RecordRewrite::bufferLines(loaded->file, changed));
            // So that a following change or delete finds the item under its new name.
            session.setCurrentItem(fields.name);
        });
    return saved ? DialogOutcome::Close : DialogOutcome::StayOpen;
}
