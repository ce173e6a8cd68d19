/*
 * Holds the open category as a bare file name and joins it to the category directory anew whenever
 * a path is asked for.
 */
#include "core/Session.h"

#include "disk/CategoryPaths.h"
#include "disk/FileSystem.h"
#include "format/FileNames.h"

Session::Session(const QByteArray &startDirectory, QObject *parent)
    : QObject(parent), m_startDir(startDirectory)
{
}

void Session::clearCategory()
{
    m_categoryFile.clear();
    clearCurrentItem();
}

QString Session::currentCategory() const
{
    return FileNames::categoryName(m_categoryFile);
}

QByteArray Session::categoryPath() const
{
    return pathOfFile(m_categoryFile);
}

QByteArray Session::pathOfFile(const QByteArray &categoryFile) const
{
    return CategoryPaths::directory(m_startDir) + '/' + categoryFile;
}

std::optional<QByteArray> Session::existingCategoryPath() const
{
    // Without a name the path would be the directory itself plus a slash.
    if (m_categoryFile.isEmpty())
        return std::nullopt;
    QByteArray path = categoryPath();
    if (FileSystem::kindOf(path) != FileSystem::Kind::File)
        return std::nullopt;
    return path;
}

void Session::clearCurrentItem()
{
    m_currentItem.clear();
    // Sent after the clearing, even when no item was current, so directly connected slots read an
    // empty name.
    Q_EMIT currentItemCleared();
}
