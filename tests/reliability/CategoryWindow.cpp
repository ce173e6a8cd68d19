/*
 * Passes clicks to the browse functions, which work on one shared session, presenter and set of
 * fake ports, and turns the resulting state into lines of text that a test can compare. Opening a
 * category fills the item list that a later click searches, so a category has to be open before
 * one of its items can be clicked. The reading methods change nothing and can be called between
 * any two clicks.
 */
#include "CategoryWindow.h"

#include "browse/ItemDetails.h"
#include "browse/LoadCategory.h"
#include "core/ReloadCategoryList.h"
#include "disk/CategoryPaths.h"

namespace
{

QString kindName(FakePorts::Kind kind)
{
    switch (kind) {
    case FakePorts::Kind::Information:
        return QStringLiteral("Information");
    case FakePorts::Kind::Confirm:
        return QStringLiteral("Confirm");
    case FakePorts::Kind::YesAbort:
        return QStringLiteral("YesAbort");
    case FakePorts::Kind::Error:
        return QStringLiteral("Error");
    case FakePorts::Kind::OpenFile:
        return QStringLiteral("OpenFile");
    case FakePorts::Kind::SaveFile:
        return QStringLiteral("SaveFile");
    }
    return QStringLiteral("?");
}

} // namespace

void CategoryWindow::open(const QString &category)
{
    loadCategory(session, presenter, ports, CategoryPaths::fileNameOf(category));
}

void CategoryWindow::openListed(qsizetype row)
{
    // Reloading comes first because row counts in the fresh list; read from the old list, the same
    // number could name another category.
    reloadCategoryList(session);
    loadCategory(session, presenter, ports, session.categoryList().text(row));
}

void CategoryWindow::click(const QByteArray &item)
{
    const qsizetype row = presenter.itemList().indexOf(item);
    // Ending the process here keeps a misspelled item in a test from passing as a click that did
    // nothing.
    if (row < 0)
        qFatal("item %s is not listed", item.constData());
    showItemDetails(session, presenter, ports, row);
}

QStringList CategoryWindow::shown() const
{
    QStringList result;
    for (const FakePorts::Shown &s : ports.shown)
        result.append(kindName(s.kind) + QStringLiteral(": ") + s.text);
    return result;
}

QStringList CategoryWindow::view() const
{
    QStringList categories;
    for (qsizetype row = 0; row < session.categoryList().count(); ++row)
        categories.append(session.categoryList().displayText(row));
    return {QStringLiteral("categories: ") + categories.join(u", "),
            QStringLiteral("chosen: ") + session.currentCategory(),
            QStringLiteral("items: ") + items().join(u", "),
            QStringLiteral("count: ") + presenter.countText(),
            QStringLiteral("gauge: %1/%2")
                .arg(presenter.loadGauge().progress())
                .arg(presenter.loadGauge().maximum())};
}

QStringList CategoryWindow::items() const
{
    QStringList result;
    // Latin-1 turns each byte into exactly one character, so names that differ in any byte stay
    // different in the result, whatever their encoding.
    for (qsizetype row = 0; row < presenter.itemList().count(); ++row)
        result.append(QString::fromLatin1(presenter.itemList().text(row)) +
                      (presenter.itemList().isChecked(row) ? QStringLiteral("+") : QString()));
    return result;
}
