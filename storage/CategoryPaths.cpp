/*
 * Turns a start directory and a category name into paths on disk, whatever letter case the entries
 * there have. The lookups go through findIgnoringCase, which gives the spelling found on disk or
 * an empty string, and directory and categoryFile then fall back to their own spelling. Nothing is
 * remembered between calls, so each path follows the disk as it is at that moment.
 */
#include "storage/CategoryPaths.h"

#include "storage/KwibError.h"

#include <QDir>
#include <QFileInfo>

namespace CategoryPaths
{

namespace
{

const QString DirName = QStringLiteral("Kat");

// An entry of dir whose name equals wanted ignoring case; an exact match wins.
QString findIgnoringCase(const QString &dir, const QString &wanted, QDir::Filters filters)
{
    // Spares listing the directory when the spelling is exact. The filters play no part here, so
    // an entry of another kind can match, and categoryExists still has to ask isFile().
    if (QFileInfo(dir + u'/' + wanted).exists())
        return wanted;
    const QStringList entries = QDir(dir).entryList(filters | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

} // namespace

QString directory(const QString &startDir)
{
    const QString found =
        findIgnoringCase(startDir, DirName, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot);
    return startDir + u'/' + (found.isEmpty() ? DirName : found);
}

void ensureDirectory(const QString &startDir)
{
    // Files are looked for as well, so a plain file of that name also keeps the directory from
    // being made.
    if (findIgnoringCase(startDir, DirName, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot).isEmpty())
        QDir(startDir).mkdir(QStringLiteral("kat"));
}

QString categoryFile(const QString &startDir, const QString &name)
{
    const QString dir = directory(startDir);
    const QString fileName = name + Extension;
    const QString found = findIgnoringCase(dir, fileName, QDir::Files);
    return dir + u'/' + (found.isEmpty() ? fileName : found);
}

bool categoryExists(const QString &startDir, const QString &name)
{
    return QFileInfo(categoryFile(startDir, name)).isFile();
}

bool isAcceptableName(const QString &name)
{
    if (name == u"." || name == u"..")
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringView(u"/\\:*?\"<>|").contains(c))
            return false;
    }
    return true;
}

void checkName(const QString &startDir, const QString &name)
{
    if (!isAcceptableName(name))
        throw KwibError(
            QStringLiteral("Cannot create file %1/%2%3").arg(directory(startDir), name, Extension));
}

} // namespace CategoryPaths
