/*
 * Filters the category directory's entries by kind and extension, moving matching names out of the
 * temporary entry list and keeping its order without sorting.
 */
#include "disk/CategoryListing.h"
#include "format/FileNames.h"

#include "disk/CategoryPaths.h"
#include "disk/FileSystem.h"

std::vector<QByteArray> listCategoryFiles(const QByteArray &startDir)
{
    std::vector<QByteArray> files;
    for (FileSystem::Entry &entry : FileSystem::entries(CategoryPaths::directory(startDir))) {
        if (entry.kind == FileSystem::Kind::File && FileNames::hasCategoryExtension(entry.name))
            files.push_back(std::move(entry.name));
    }
    return files;
}
