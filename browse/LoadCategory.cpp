#include "browse/LoadCategory.h"

#include "core/FlagError.h"
#include "core/Guarded.h"
#include "core/ItemListPresenter.h"
#include "core/Session.h"
#include "disk/FreedMemory.h"
#include "disk/InputFile.h"
#include "disk/KwibError.h"
#include "format/LineEnds.h"
#include "format/RecordFormat.h"
#include "format/WalkedLines.h"
#include "lists/ListedNames.h"

namespace
{

void walkRecords(WalkedCategory &walk)
{
    const QByteArrayView bytes = walk.names.bytes();
    for (qsizetype at = 0;;) {
        const QByteArrayView line = WalkedLines::line(bytes, at);
        if (line.isEmpty())
            break;
        const Record::Split parts = Record::split(line);
        walk.names.add(at, parts.beforeMarker.size());
        walk.names.setLastFlag(readFlagOrThrow(parts.afterMarker));
        // From the name line's end its line end is found at once.
        at = WalkedLines::nextLine(bytes, at + line.size());
        for (int i = 0; i < 2; ++i)
            at = WalkedLines::nextLine(bytes, at);
        ++walk.recordsRead;
    }
    walk.ended = true;
}

void walkAndShow(ItemListPresenter &presenter, QByteArray bytes)
{
    LineEndCounter counter;
    counter.add(bytes);
    const qsizetype lines = counter.bufferLines();
    if (lines == 0) {
        presenter.loaded({0, ListedNames(QByteArray()), 0, true});
        return;
    }
    // A walk drops lone CRs; files the program wrote hold none.
    if (WalkedLines::holdsStrayCr(counter.counts()))
        bytes = WalkedLines::withoutStrayCr(std::move(bytes));
    WalkedCategory walk{lines, ListedNames(std::move(bytes)), 0, false};
    // What the walk reached is on screen before its error is reported.
    try {
        walkRecords(walk);
    } catch (const KwibError &) {
        presenter.loaded(std::move(walk));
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
    if (!path)
        return;
    presenter.emptied();
    session.clearCurrentItem();
    // The file is read once; its names stay in the block it was read into.
    guarded(ports, [&] { walkAndShow(presenter, readCategoryFile(*path)); });
    returnFreedMemory();
}
