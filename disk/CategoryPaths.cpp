/*
 * Turns typed names into byte paths inside the category directory and decides whether a name may
 * be used. The directory is looked up on disk again at each call, so a spelling that appears later
 * is picked up without any cached state. checkName judges the characters alone, while
 * checkNameFree looks at what the directory holds; neither creates anything or holds the name for
 * the caller.
 */
#include "disk/CategoryPaths.h"

#include "disk/FileSystem.h"
#include "disk/KwibError.h"
#include "disk/SystemError.h"
#include "format/FileNames.h"

#include <cerrno>

namespace CategoryPaths
{

namespace
{

const QByteArray DirName = QByteArrayLiteral("Kat");

bool equalIgnoringAsciiCase(QByteArrayView a, QByteArrayView b)
{
    // The sizes must match first, or a longer name that merely starts with the other would compare
    // equal.
    return a.size() == b.size() && qstrnicmp(a.data(), b.data(), size_t(a.size())) == 0;
}

// The entry of the start directory that is the category directory: "Kat" itself when it is there.
QByteArray findDirectoryName(const QByteArray &startDir)
{
    if (FileSystem::kindOf(startDir + '/' + DirName) != FileSystem::Kind::Nothing)
        return DirName;
    // With several other spellings present, such as "KAT" and "kat", the first one the listing
    // yields wins.
    for (const FileSystem::Entry &entry : FileSystem::entries(startDir)) {
        if (equalIgnoringAsciiCase(entry.name, DirName))
            return entry.name;
    }
    return {};
}

} // namespace

QByteArray directory(const QByteArray &startDir)
{
    const QByteArray found = findDirectoryName(startDir);
    return startDir + '/' + (found.isEmpty() ? DirName : found);
}

void ensureDirectory(const QByteArray &startDir)
{
    // Later lookups find this "kat" through the scan in findDirectoryName, not through its exact
    // check.
    if (findDirectoryName(startDir).isEmpty())
        FileSystem::makeDirectory(startDir + QByteArrayLiteral("/kat"));
}

QByteArray fileNameOf(const QString &name)
{
    return FileNames::fromTyped(name) + FileNames::CategoryExtension;
}

QByteArray pathOf(const QByteArray &startDir, const QString &name)
{
    return directory(startDir) + '/' + fileNameOf(name);
}

bool nameTaken(const QByteArray &startDir, const QString &name)
{
    const QString wanted = name + QString::fromLatin1(FileNames::CategoryExtension);
    if (FileSystem::kindOf(pathOf(startDir, name)) != FileSystem::Kind::Nothing)
        return true;
    // The exact check misses other letter cases: typing "Foo" gives "Foo.kw", which an existing
    // "foo.KW" already takes.
    for (const FileSystem::Entry &entry : FileSystem::entries(directory(startDir))) {
        if (FileNames::shown(entry.name).compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void checkNameFree(const QByteArray &startDir, const QString &name)
{
    if (nameTaken(startDir, name)) {
        throw KwibError(QStringLiteral("Cannot create file %1: %2")
                            .arg(FileNames::shown(pathOf(startDir, name)), systemErrorText(EEXIST)));
    }
}

bool isAcceptableName(const QString &name)
{
    if (name == u"." || name == u"..")
        return false;
    // Control characters are refused along with the listed ones; a slash would make the name a
    // path into another directory.
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringView(u"/\\:*?\"<>|").contains(c))
            return false;
    }
    return true;
}

void checkName(const QByteArray &startDir, const QString &name)
{
    if (!isAcceptableName(name))
        throw KwibError(
            QStringLiteral("Cannot create file %1").arg(FileNames::shown(pathOf(startDir, name))));
}

} // namespace CategoryPaths
