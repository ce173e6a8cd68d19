#include "items/RecordOfItem.h"

#include "core/Guarded.h"
#include "core/MainState.h"
#include "disk/InputFile.h"

std::optional<LoadedRecord> loadRecordOfCurrentItem(const MainState &state, Ports &ports)
{
    std::optional<LoadedRecord> loaded;
    guarded(ports, [&] {
        CategoryFile file(readCategoryFile(state.categoryPath()));
        const std::optional<CategoryRecord> record = file.recordOfItem(state.currentItem);
        // The record's texts lie in the file's block, which moving the file leaves where it is.
        loaded.emplace(LoadedRecord{std::move(file), record});
    });
    return loaded;
}
