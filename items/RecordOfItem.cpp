#include "items/RecordOfItem.h"

#include "core/Guarded.h"
#include "disk/InputFile.h"

FoundRecord findRecordOfItem(QByteArrayView bytes, QByteArrayView name)
{
    qsizetype lastStart = 0;
    qsizetype next = 0;
    QByteArray scratch;
    const auto readLine = [&] {
        const WalkLineRange line = WalkRanges::lineAt(bytes, next);
        lastStart = next;
        next = line.end;
        return WalkRanges::text(bytes, line, scratch);
    };
    if (seekRecordOfItem(readLine, name) < 0)
        return std::nullopt;
    return WalkRanges::recordAt(bytes, lastStart);
}

std::optional<LoadedRecord> loadRecordOfItem(const QByteArray &path, QByteArrayView name, Ports &ports)
{
    LoadedRecord loaded;
    if (!guarded(ports, [&] {
            loaded.file = readCategoryFile(path);
            loaded.record = findRecordOfItem(loaded.file, name);
        }))
        return std::nullopt;
    return loaded;
}
