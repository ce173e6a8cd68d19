#include "disk/FileAttributes.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace
{

constexpr char AccessAcl[] = "system.posix_acl_access";

// The value of one attribute of path, or nothing when it cannot be read.
std::optional<QByteArray> attribute(const QByteArray &path, const char *name)
{
    for (;;) {
        const ssize_t size = ::getxattr(path.constData(), name, nullptr, 0);
        if (size < 0)
            return std::nullopt;
        QByteArray value(size, Qt::Uninitialized);
        const ssize_t got = ::getxattr(path.constData(), name, value.data(), size_t(size));
        if (got >= 0) {
            value.truncate(got);
            return value;
        }
        // It grew between the two calls.
        if (errno != ERANGE)
            return std::nullopt;
    }
}

// The names of path's extended attributes, each ending in a zero byte.
QByteArray attributeNames(const QByteArray &path)
{
    for (;;) {
        const ssize_t size = ::listxattr(path.constData(), nullptr, 0);
        if (size <= 0)
            return QByteArray();
        QByteArray names(size, Qt::Uninitialized);
        const ssize_t got = ::listxattr(path.constData(), names.data(), size_t(size));
        if (got >= 0) {
            names.truncate(got);
            return names;
        }
        if (errno != ERANGE)
            return QByteArray();
    }
}

void copyExtendedAttributes(const QByteArray &path, int fd)
{
    const QByteArray names = attributeNames(path);
    bool hadAcl = false;
    for (const char *name = names.constData(); name < names.constData() + names.size();
         name += std::strlen(name) + 1) {
        hadAcl = hadAcl || std::strcmp(name, AccessAcl) == 0;
        if (const std::optional<QByteArray> value = attribute(path, name))
            (void)!::fsetxattr(fd, name, value->constData(), size_t(value->size()), 0);
    }
    // The directory's default ACL gave the new file an ACL that the file it replaces lacks.
    if (!hadAcl)
        (void)!::fremovexattr(fd, AccessAcl);
}

} // namespace

void copyFileAttributes(const QByteArray &path, const struct stat &st, int fd)
{
    // Only root may give a file away; anyone may keep its group when they belong to it.
    if (::fchown(fd, st.st_uid, st.st_gid) != 0)
        (void)!::fchown(fd, uid_t(-1), st.st_gid);
    // The new file is its writer's own, so its ACL can always be set.
    copyExtendedAttributes(path, fd);
    // Last: with an ACL the group bits are its mask, which the ACL has already set to the same; a
    // change of owner or ACL may have cleared the set-id bits.
    (void)!::fchmod(fd, st.st_mode & 07777);
}
