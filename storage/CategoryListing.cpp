/*
 * Collects the plain files in the category directory that have the category extension, as whole
 * file names with the extension still on them.
 */
#include "storage/CategoryListing.h"

#include "storage/CategoryPaths.h"
#include "storage/FileSystem.h"

std::vector<QByteArray> listCategoryFiles(const QByteArray &startDir)
{
    std::vector<QByteArray> files;
    for (FileSystem::Entry &entry : FileSystem::entries(CategoryPaths::directory(startDir))) {
        if (entry.kind == FileSystem::Kind::File && CategoryPaths::hasCategoryExtension(entry.name))
            files.push_back(std::move(entry.name));
    }
    return files;
}
