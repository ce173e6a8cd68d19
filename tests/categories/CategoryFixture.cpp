#include "CategoryFixture.h"

#include "core/ReloadCategoryList.h"
#include "disk/CategoryPaths.h"

#include <QDirIterator>
#include <QFileInfo>

void CategoryFixture::show(const QString &category)
{
    state.categoryFile = CategoryPaths::fileNameOf(category);
    state.currentItem = "Mapa";
    state.itemList.insertSorted("Mapa", true);
    for (int i = 0; i < 4; ++i)
        state.setLabel(i, QByteArray("opis ") + QByteArray::number(i));
    state.setCount(1);
    state.loadGauge.setMaximum(1);
    state.loadGauge.setProgress(1);
    reloadCategoryList(state);
}

QStringList listedCategories(const MainState &state)
{
    QStringList names;
    for (qsizetype row = 0; row < state.categoryList.count(); ++row)
        names.append(state.categoryList.displayText(row));
    return names;
}

QStringList windowOf(const MainState &state)
{
    QStringList items;
    for (qsizetype row = 0; row < state.itemList.count(); ++row)
        items.append(state.itemList.displayText(row) + (state.itemList.isChecked(row) ? "[x]" : "[ ]"));
    QStringList labels;
    for (int i = 0; i < 4; ++i)
        labels.append(QString::fromLatin1(state.label(i)));
    return {"category=" + state.currentCategory(),
            "item=" + QString::fromLatin1(state.currentItem),
            "items=" + items.join(','),
            "labels=" + labels.join(','),
            "count=" + state.countText(),
            QString("gauge=%1/%2").arg(state.loadGauge.progress()).arg(state.loadGauge.maximum()),
            "listed=" + listedCategories(state).join(',')};
}

QStringList fileTree(const QString &root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString relative = info.filePath().mid(root.size() + 1);
        entries.append(info.isDir() ? relative + '/' : QString("%1 %2").arg(relative).arg(info.size()));
    }
    entries.sort();
    return entries;
}
