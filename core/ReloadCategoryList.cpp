#include "core/ReloadCategoryList.h"

#include "core/MainState.h"
#include "storage/CategoryListing.h"

void reloadCategoryList(MainState &state)
{
    std::vector<SortedListModel::Entry> entries;
    std::vector<QByteArray> files = listCategoryFiles(state.startDir);
    entries.reserve(files.size());
    for (QByteArray &file : files)
        entries.push_back({std::move(file), false});
    state.categoryList.assign(std::move(entries));
}
