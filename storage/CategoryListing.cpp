#include "storage/CategoryListing.h"

#include "storage/CategoryPaths.h"

#include <QDir>

QStringList listCategoryNames(const QString &startDir)
{
    QDir dir(CategoryPaths::directory(startDir));
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    QStringList names;
    const QStringList entries = dir.entryList();
    for (const QString &entry : entries) {
        if (entry.endsWith(CategoryPaths::Extension, Qt::CaseInsensitive))
            names.append(entry.left(entry.lastIndexOf(u'.')));
    }
    return names;
}
