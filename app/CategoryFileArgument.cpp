/*
 * Splits an argument that names a category file into its start directory and the file's whole
 * path, and tells whether a path lies in a start directory's category directory. Both compare
 * resolved directories, so a symbolic link or relative spelling still matches.
 */
#include "app/CategoryFileArgument.h"

#include "disk/CategoryPaths.h"
#include "disk/FileSystem.h"
#include "format/FileNames.h"

std::optional<CategoryFileArgument> readCategoryFileArgument(const QByteArray &argument, QString *problem)
{
    const QByteArray name = FileSystem::fileNameOf(argument);
    if (!FileNames::hasCategoryExtension(name) || FileSystem::kindOf(argument) != FileSystem::Kind::File)
        return std::nullopt;
    const QByteArray directory = FileSystem::realPathOf(FileSystem::directoryOf(argument));
    // With directory /a/Kat this is /a, and the check below wants /a's category directory to
    // resolve back to /a/Kat.
    const QByteArray startDir = FileSystem::directoryOf(directory);
    if (directory.isEmpty() || directory == "/" ||
        FileSystem::realPathOf(CategoryPaths::directory(startDir)) != directory) {
        *problem = QStringLiteral("'%1' is not in the Kat directory of a start directory")
                       .arg(FileNames::shown(argument));
        return std::nullopt;
    }
    return CategoryFileArgument{startDir, directory + '/' + name};
}

std::optional<QByteArray> categoryFileIn(const QByteArray &startDir, const QByteArray &path)
{
    const QByteArray directory = FileSystem::realPathOf(CategoryPaths::directory(startDir));
    // Without the check for empty, two directories that both fail to resolve would count as the
    // same.
    if (directory.isEmpty() || FileSystem::realPathOf(FileSystem::directoryOf(path)) != directory)
        return std::nullopt;
    return FileSystem::fileNameOf(path);
}
