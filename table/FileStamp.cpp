/*
 * Takes a file's identity, size and write time from one stat call, and compares stamps field by
 * field.
 */
#include "table/FileStamp.h"

#include <sys/stat.h>

FileStamp FileStamp::of(const QByteArray &path)
{
    struct stat status;
    // Any failure of stat, not only a missing name, gives the empty stamp, and two empty stamps
    // are equal.
    if (::stat(path.constData(), &status) != 0)
        return {};
    return {true, quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size),
            qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

bool FileStamp::operator==(const FileStamp &other) const
{
    return exists == other.exists && device == other.device && inode == other.inode && size == other.size &&
           modifiedNs == other.modifiedNs;
}
