/*
 * Reads the category names under the start directory and hands them to the list together, as UTF-8
 * entries with the flag unset.
 */
#include "app/LoadKat.h"

#include "app/MainState.h"
#include "storage/CategoryListing.h"

void LoadKat(MainState &state)
{
    std::vector<SortedListModel::Entry> entries;
    const QStringList names = listCategoryNames(state.StartDir);
    entries.reserve(size_t(names.size()));
    for (const QString &name : names)
        entries.push_back({name.toUtf8(), false});
    state.categoryList.assign(std::move(entries));
}
