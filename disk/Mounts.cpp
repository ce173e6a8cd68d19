#include "disk/Mounts.h"

#include "disk/FileSystem.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <QList>
#include <sys/stat.h>
#include <unistd.h>

#ifndef STATX_MNT_ID
// Headers from before Linux 5.8 know neither the flag nor the field; a kernel without the field
// leaves the flag out of its answer.
#define STATX_MNT_ID 0x1000U
#endif

namespace Mounts
{

namespace
{

using Key = std::optional<quint64>;

// Where a kernel from Linux 5.8 on puts the mount id: right after the device numbers, where older
// headers still have padding.
constexpr std::size_t MountIdOffset = offsetof(struct statx, stx_dev_minor) + sizeof(std::uint32_t);

Key mountIdOf(const QByteArray &path)
{
    struct statx st {
    };
    if (::statx(AT_FDCWD, path.constData(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_MNT_ID, &st) != 0 ||
        !(st.stx_mask & STATX_MNT_ID))
        return std::nullopt;
    quint64 id = 0;
    std::memcpy(&id, reinterpret_cast<const char *>(&st) + MountIdOffset, sizeof id);
    return id;
}

Key deviceOf(const QByteArray &path)
{
    struct stat st {
    };
    if (::lstat(path.constData(), &st) != 0)
        return std::nullopt;
    return quint64(st.st_dev);
}

// The highest directory over path that gives the same key as path itself.
QByteArray topWithSameKey(const QByteArray &path, Key (*keyOf)(const QByteArray &))
{
    const Key own = keyOf(path);
    QByteArray top = path;
    while (top != "/") {
        const QByteArray parent = FileSystem::directoryOf(top);
        if (keyOf(parent) != own)
            break;
        top = parent;
    }
    return top;
}

bool isOver(const QByteArray &point, const QByteArray &path)
{
    return point == "/" || path == point || (path.startsWith(point) && path[point.size()] == '/');
}

std::vector<Entry> mountTable()
{
    std::vector<Entry> mounts;
    const int fd = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return mounts;
    QByteArray text;
    char chunk[16384];
    ssize_t got = 0;
    while ((got = ::read(fd, chunk, sizeof chunk)) != 0) {
        if (got < 0 && errno != EINTR)
            break;
        if (got > 0)
            text.append(chunk, got);
    }
    ::close(fd);
    // Half a table could name a mount point that is not the innermost.
    if (got < 0)
        return mounts;
    for (const QByteArray &line : text.split('\n')) {
        if (const std::optional<Entry> entry = parseMountInfoLine(line))
            mounts.push_back(*entry);
    }
    return mounts;
}

bool isOctalDigit(char c)
{
    return c >= '0' && c <= '7';
}

// The kernel writes a space, tab, newline or backslash in a path as a backslash and three octal
// digits.
QByteArray unescaped(const QByteArray &escaped)
{
    QByteArray bytes;
    bytes.reserve(escaped.size());
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        if (escaped[i] == '\\' && i + 3 < escaped.size() && isOctalDigit(escaped[i + 1]) &&
            isOctalDigit(escaped[i + 2]) && isOctalDigit(escaped[i + 3])) {
            bytes.append(
                char((escaped[i + 1] - '0') * 64 + (escaped[i + 2] - '0') * 8 + (escaped[i + 3] - '0')));
            i += 3;
        } else {
            bytes.append(escaped[i]);
        }
    }
    return bytes;
}

} // namespace

std::optional<Entry> parseMountInfoLine(QByteArrayView line)
{
    // "36 35 98:0 /root /mount/point rw,noatime master:1 - ext3 /dev/root rw": the mount's id, its
    // parent's, the device, the root within the file system, the mount point, then more.
    const QList<QByteArray> fields = line.toByteArray().split(' ');
    if (fields.size() < 5)
        return std::nullopt;
    bool isNumber = false;
    const quint64 id = fields[0].toULongLong(&isNumber);
    QByteArray point = unescaped(fields[4]);
    if (!isNumber || !point.startsWith('/'))
        return std::nullopt;
    return Entry{id, point};
}

QByteArray innermostPointOver(const std::vector<Entry> &mounts, const QByteArray &realPath)
{
    QByteArray innermost = "/";
    for (const Entry &mount : mounts) {
        if (mount.point.size() >= innermost.size() && isOver(mount.point, realPath))
            innermost = mount.point;
    }
    return innermost;
}

QByteArray pointOf(const QByteArray &realPath)
{
    const std::vector<Entry> mounts = mountTable();
    if (const Key id = mountIdOf(realPath)) {
        for (const Entry &mount : mounts) {
            if (mount.id == *id && isOver(mount.point, realPath))
                return mount.point;
        }
        return topWithSameKey(realPath, mountIdOf);
    }
    if (!mounts.empty())
        return innermostPointOver(mounts, realPath);
    return topWithSameKey(realPath, deviceOf);
}

} // namespace Mounts
