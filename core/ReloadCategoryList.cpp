#include "core/ReloadCategoryList.h"

#include "core/MainState.h"
#include "disk/CategoryListing.h"

#include <algorithm>

namespace
{

void show(MainState &state, std::vector<QByteArray> files)
{
    std::vector<SortedListModel::Entry> entries;
    entries.reserve(files.size());
    for (QByteArray &file : files)
        entries.push_back({std::move(file), false});
    state.categoryList.assign(std::move(entries));
}

} // namespace

void reloadCategoryList(MainState &state)
{
    show(state, listCategoryFiles(state.startDir));
}

bool followCategoryDirectory(MainState &state)
{
    std::vector<QByteArray> files = listCategoryFiles(state.startDir);
    std::vector<QByteArrayView> listed;
    listed.reserve(size_t(state.categoryList.count()));
    for (qsizetype row = 0; row < state.categoryList.count(); ++row)
        listed.push_back(state.categoryList.textView(row));
    std::vector<QByteArrayView> found(files.begin(), files.end());
    std::sort(listed.begin(), listed.end());
    std::sort(found.begin(), found.end());
    if (listed == found)
        return false;
    show(state, std::move(files));
    return true;
}
