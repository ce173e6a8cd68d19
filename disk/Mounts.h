#pragma once

#include <optional>
#include <QByteArray>
#include <vector>

// Which mount a path is on, told by the directory where that mount is mounted: two paths are on one
// mount exactly when they have one mount point, and only then can a file be renamed from one to the
// other. A bind mount is a mount of its own although it shares its device number with its source,
// so device numbers alone cannot tell.
namespace Mounts
{

// The mount point of the mount holding realPath, an existing path free of links and "..". A link is
// on the mount of its directory. Asks the kernel for the mount's id and looks it up in
// /proc/self/mountinfo, or walks up while the id stays the same where that cannot be read; on a
// kernel without mount ids, takes the innermost mount point listed there over the path; without
// either, walks up while the device number stays the same.
QByteArray pointOf(const QByteArray &realPath);

struct Entry {
    quint64 id;
    QByteArray point;
};

// One line of /proc/self/mountinfo, its mount point with the kernel's octal escapes decoded; nothing
// for a line that is not one.
std::optional<Entry> parseMountInfoLine(QByteArrayView line);

// The innermost of the mount points over realPath.
QByteArray innermostPointOver(const std::vector<Entry> &mounts, const QByteArray &realPath);

} // namespace Mounts
