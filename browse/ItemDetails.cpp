/*
 * Fills the description labels for a chosen row and copies texts to the clipboard. showItemDetails
 * stores the row's name in the session, and both the file lookup and a later copyCurrentItem take
 * it from there. Names and descriptions stay encoded bytes until a copy decodes them.
 */
#include "browse/ItemDetails.h"

#include "core/Guarded.h"
#include "core/ItemListPresenter.h"
#include "core/Session.h"
#include "disk/InputFile.h"
#include "format/CategoryFile.h"
#include "format/Cp1250.h"

#include <array>

namespace
{

void findAndShow(ItemListPresenter &presenter, const QByteArray &path, const QByteArray &item)
{
    const CategoryFile file = CategoryFile::forReading(readWholeFile(path));
    const std::optional<CategoryRecord> record = file.firstRecordNamed(item);
    // Without a matching record the labels stay empty, as the caller cleared them.
    if (!record)
        return;
    std::array<QByteArray, 4> texts;
    const std::array<QByteArrayView, 4> descriptions = record->descriptions();
    // Copied out of the views, so the texts do not depend on the file object, which ends with this
    // function.
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = descriptions[i].toByteArray();
    presenter.showDescriptions(texts);
}

} // namespace

void showItemDetails(Session &session, ItemListPresenter &presenter, Ports &ports, qsizetype row)
{
    session.setCurrentItem(presenter.itemList().text(row));
    // Cleared before anything can fail, so the previous item's texts never stand beside the new
    // name.
    presenter.clearDescriptions();
    const std::optional<QByteArray> path = session.existingCategoryPath();
    if (!path)
        return;
    guarded(ports, [&] { findAndShow(presenter, *path, session.currentItem()); });
}

void copyCurrentItem(const Session &session, Ports &ports)
{
    ports.copyText(Cp1250::decode(session.currentItem()));
}

void copyLabel(const ItemListPresenter &presenter, Ports &ports, int index)
{
    ports.copyText(Cp1250::decode(presenter.label(index)));
}
