/*
 * Puts a session and presenter into the state of an opened category without loading its file, and
 * turns the window state and the directory into string lists that tests compare before and after a
 * command.
 */
#include "CategoryFixture.h"

#include "core/ReloadCategoryList.h"
#include "disk/CategoryPaths.h"

#include "ShownItems.h"

#include <QDirIterator>
#include <QFileInfo>

void CategoryFixture::show(const QString &category)
{
    session.setCategoryFile(CategoryPaths::fileNameOf(category));
    session.setCurrentItem("Mapa");
    showLoaded(presenter, {"+Mapa"}, 3);
    presenter.showDescriptions({"opis 0", "opis 1", "opis 2", "opis 3"});
    // The list comes from the directory, so files must be written before show() to be listed.
    reloadCategoryList(session);
}

QStringList listedCategories(const Session &session)
{
    QStringList names;
    for (qsizetype row = 0; row < session.categoryList().count(); ++row)
        names.append(session.categoryList().displayText(row));
    return names;
}

QStringList windowOf(const Session &session, const ItemListPresenter &presenter)
{
    QStringList items;
    for (qsizetype row = 0; row < presenter.itemList().count(); ++row)
        items.append(presenter.itemList().displayText(row) +
                     (presenter.itemList().isChecked(row) ? "[x]" : "[ ]"));
    QStringList labels;
    for (int i = 0; i < 4; ++i)
        labels.append(QString::fromLatin1(presenter.label(i)));
    // Tests replace first() and last() of this list, so the category must stay first and the
    // listed names last.
    return {"category=" + session.currentCategory(),
            "item=" + QString::fromLatin1(session.currentItem()),
            "items=" + items.join(','),
            "labels=" + labels.join(','),
            "count=" + presenter.countText(),
            QString("gauge=%1/%2").arg(presenter.loadGauge().progress()).arg(presenter.loadGauge().maximum()),
            "listed=" + listedCategories(session).join(',')};
}

QStringList fileTree(const QString &root)
{
    QStringList entries;
    // QDir::System brings in FIFOs and dangling links, which would otherwise be left out.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // Cuts root and the slash after it, so root must not end in one.
        const QString relative = info.filePath().mid(root.size() + 1);
        entries.append(info.isDir() ? relative + '/' : QString("%1 %2").arg(relative).arg(info.size()));
    }
    entries.sort();
    return entries;
}
