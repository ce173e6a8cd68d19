/*
 * Fills the session's category list from the directory, either unconditionally or after comparing
 * the two. Both ways end in show(), which replaces every entry.
 */
#include "core/ReloadCategoryList.h"

#include "core/Session.h"
#include "disk/CategoryListing.h"

#include <algorithm>

namespace
{

void show(Session &session, std::vector<QByteArray> files)
{
    std::vector<SortedListModel::Entry> entries;
    entries.reserve(files.size());
    for (QByteArray &file : files)
        entries.push_back({std::move(file), false});
    session.categoryList().assign(std::move(entries));
}

} // namespace

void reloadCategoryList(Session &session)
{
    show(session, listCategoryFiles(session.startDir()));
}

bool followCategoryDirectory(Session &session)
{
    std::vector<QByteArray> files = listCategoryFiles(session.startDir());
    std::vector<QByteArrayView> listed;
    listed.reserve(size_t(session.categoryList().count()));
    for (qsizetype row = 0; row < session.categoryList().count(); ++row)
        listed.push_back(session.categoryList().textView(row));
    // These views point into files, so the names may be moved away only after the comparison.
    std::vector<QByteArrayView> found(files.begin(), files.end());
    // Sorting both sides makes the comparison ignore order: b, a against a, b counts as unchanged
    // and leaves the list alone.
    std::sort(listed.begin(), listed.end());
    std::sort(found.begin(), found.end());
    if (listed == found)
        return false;
    show(session, std::move(files));
    return true;
}
