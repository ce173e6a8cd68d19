#include "core/ReloadCategoryList.h"

#include "core/MainState.h"
#include "storage/CategoryListing.h"

void reloadCategoryList(MainState &state)
{
    std::vector<SortedListModel::Entry> entries;
    const QStringList names = listCategoryNames(state.startDir);
    entries.reserve(size_t(names.size()));
    for (const QString &name : names)
        entries.push_back({name.toUtf8(), false});
    state.categoryList.assign(std::move(entries));
}
