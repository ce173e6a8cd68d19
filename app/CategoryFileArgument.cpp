#include "app/CategoryFileArgument.h"

#include "storage/CategoryPaths.h"
#include "storage/FileNames.h"
#include "storage/FileSystem.h"

#include <cstdlib>
#include <memory>

namespace
{

// The directory with every link and "." or ".." resolved; empty when it cannot be.
QByteArray resolved(const QByteArray &directory)
{
    const std::unique_ptr<char, decltype(&std::free)> path(::realpath(directory.constData(), nullptr),
                                                           &std::free);
    return path ? QByteArray(path.get()) : QByteArray();
}

QByteArray directoryOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArrayLiteral(".") : slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray fileNameOf(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

} // namespace

std::optional<CategoryFileArgument> readCategoryFileArgument(const QByteArray &argument, QString *problem)
{
    const QByteArray name = fileNameOf(argument);
    if (!CategoryPaths::hasCategoryExtension(name) || FileSystem::kindOf(argument) != FileSystem::Kind::File)
        return std::nullopt;
    const QByteArray directory = resolved(directoryOf(argument));
    const QByteArray startDir = directoryOf(directory);
    if (directory.isEmpty() || directory == "/" ||
        resolved(CategoryPaths::directory(startDir)) != directory) {
        *problem = QStringLiteral("'%1' is not in the Kat directory of a start directory")
                       .arg(FileNames::shown(argument));
        return std::nullopt;
    }
    return CategoryFileArgument{startDir, directory + '/' + name};
}

std::optional<QByteArray> categoryFileIn(const QByteArray &startDir, const QByteArray &path)
{
    const QByteArray directory = resolved(CategoryPaths::directory(startDir));
    if (directory.isEmpty() || resolved(directoryOf(path)) != directory)
        return std::nullopt;
    return fileNameOf(path);
}
