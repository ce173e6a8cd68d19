/*
 * Reads a category file in one pass and hands the presenter its names, flags and how far the walk
 * came. Errors pass from walkRecords through walkAndShow, which shows the partial result first, to
 * the guarded call in loadCategory.
 */
#include "browse/LoadCategory.h"

#include "core/FlagError.h"
#include "core/Guarded.h"
#include "core/ItemListPresenter.h"
#include "core/Session.h"
#include "disk/FreedMemory.h"
#include "disk/InputFile.h"
#include "disk/KwibError.h"
#include "format/CategoryFile.h"
#include "lists/ListedNames.h"

namespace
{

void walkRecords(const CategoryFile &file, WalkedCategory &walk)
{
    for (const CategoryRecord &record : file) {
        // The name goes in before its flag is read, so a bad flag on the third record leaves three
        // names listed, recordsRead at 2 and ended false.
        walk.names.add(record.start, record.name().size());
        walk.names.setLastFlag(readFlagOrThrow(record.flag()));
        ++walk.recordsRead;
    }
    walk.ended = true;
}

void walkAndShow(ItemListPresenter &presenter, QByteArray bytes)
{
    CategoryFile file = CategoryFile::forReading(std::move(bytes));
    const qsizetype lines = file.bufferLines();
    // An empty file is a complete load of nothing, so it is shown as ended without a walk.
    if (lines == 0) {
        presenter.loaded({0, ListedNames(QByteArray()), 0, true});
        return;
    }
    WalkedCategory walk{lines, ListedNames(file.takeText()), 0, false};
    // What the walk reached is on screen before its error is reported.
    try {
        walkRecords(file, walk);
    } catch (const KwibError &) {
        presenter.loaded(std::move(walk));
        // Rethrown so that the error still reaches guarded after the list is shown.
        throw;
    }
    presenter.loaded(std::move(walk));
}

} // namespace

void loadCategory(Session &session, ItemListPresenter &presenter, Ports &ports,
                  const QByteArray &categoryFile)
{
    session.setCategoryFile(categoryFile);
    const std::optional<QByteArray> path = session.existingCategoryPath();
    // Returning before emptied() keeps the old list and current item when the file is missing,
    // though the session already names the new category.
    if (!path)
        return;
    presenter.emptied();
    session.clearCurrentItem();
    // The file is read once; its names stay in the block it was read into.
    guarded(ports, [&] { walkAndShow(presenter, readCategoryFile(*path)); });
    // Called after guarded, when the locals of the load are gone and their memory can be given
    // back.
    returnFreedMemory();
}
