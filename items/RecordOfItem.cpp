#include "items/RecordOfItem.h"

#include "core/Guarded.h"
#include "disk/InputFile.h"

std::optional<LoadedRecord> loadRecordOfItem(const QByteArray &path, QByteArrayView name, Ports &ports)
{
    std::optional<LoadedRecord> loaded;
    guarded(ports, [&] {
        CategoryFile file(readCategoryFile(path));
        const std::optional<CategoryRecord> record = file.recordOfItem(name);
        // The record's texts lie in the file's block, which moving the file leaves where it is.
        loaded.emplace(LoadedRecord{std::move(file), record});
    });
    return loaded;
}
