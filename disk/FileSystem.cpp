/*
 * Wraps the Linux file calls so that callers deal in byte paths, kinds and errors rather than
 * descriptors and stat results. Changes to a directory are made first and the directory synced
 * afterwards, except in moveWithoutReplacing, whose callers sync for themselves. Failures surface
 * in three ways: as a returned errno from the move, as an exception from rename, remove and
 * syncDirectoryOf, and not at all from makeDirectory.
 */
#include "disk/FileSystem.h"

#include "disk/KwibError.h"
#include "disk/SystemError.h"
#include "format/FileNames.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace FileSystem
{

namespace
{

// A failed stat gives Other rather than Nothing: callers get here only when an entry exists, so a
// link that leads nowhere still counts as taking its name.
Kind kindOfStat(int statResult, const struct stat &st)
{
    return statResult == 0 && S_ISREG(st.st_mode) ? Kind::File : Kind::Other;
}

// The errno of a failed sync, or 0.
int syncDirectory(const QByteArray &directory)
{
    const int fd = ::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // Some file systems cannot sync a directory at all; they say so with EINVAL.
    const int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return error;
}

} // namespace

Kind kindOf(const QByteArray &path)
{
    // lstat sees the link itself, so Nothing is answered only when the name itself cannot be
    // examined, not when a link's target is gone.
    struct stat st = {};
    if (::lstat(path.constData(), &st) != 0)
        return Kind::Nothing;
    if (!S_ISLNK(st.st_mode))
        return kindOfStat(0, st);
    // st goes by reference, so kindOfStat reads what stat filled in, whichever argument is
    // evaluated first.
    return kindOfStat(::stat(path.constData(), &st), st);
}

QByteArray currentDirectory()
{
    QByteArray path(4096, Qt::Uninitialized);
    // ERANGE means the buffer is too small, so it doubles from 4096 to 8192 and on; other errors
    // fall back to the relative ".".
    while (!::getcwd(path.data(), size_t(path.size()))) {
        if (errno != ERANGE)
            return QByteArrayLiteral(".");
        path.resize(path.size() * 2);
    }
    path.truncate(qsizetype(std::strlen(path.constData())));
    return path;
}

int moveWithoutReplacing(const QByteArray &from, const QByteArray &to)
{
    // A plain rename would replace the target; copying instead would follow a link at the target.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // Only these errors mean that the flag is unsupported; the rest, EEXIST among them, are final
    // answers, and a fallback must not try again.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
    // NFS, 9p and some FUSE file systems refuse every rename flag; a hard link cannot replace
    // either, and link() takes a symbolic link itself rather than what it leads to.
    if (::link(from.constData(), to.constData()) == 0) {
        if (::unlink(from.constData()) == 0)
            return 0;
        // The errno is saved before the second unlink can overwrite it. Dropping the new name
        // leaves the file under its old name alone, so a reported failure means nothing moved.
        const int error = errno;
        ::unlink(to.constData());
        return error;
    }
    // EPERM is how link() reports a file system without hard links, and also its refusal to link a
    // directory.
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS)
        return errno;
    // Neither is offered: the name is checked as late as it can be.
    struct stat st = {};
    if (::lstat(to.constData(), &st) == 0)
        return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

void renameWithoutReplacing(const QByteArray &from, const QByteArray &to)
{
    if (const int error = moveWithoutReplacing(from, to)) {
        throw KwibError(QStringLiteral("Cannot rename file %1 to %2: %3")
                            .arg(FileNames::shown(from), FileNames::shown(to), systemErrorText(error)));
    }
    // A sync that fails here throws UnsyncedChange with the rename already done. Within one
    // directory a single sync covers both names.
    syncDirectoryOf(to);
    if (directoryOf(from) != directoryOf(to))
        syncDirectoryOf(from);
}

void remove(const QByteArray &path)
{
    if (::unlink(path.constData()) != 0) {
        // With nothing removed, there is no change to sync either.
        if (errno == ENOENT)
            return;
        throw KwibError(
            QStringLiteral("Cannot delete file %1: %2").arg(FileNames::shown(path), systemErrorText(errno)));
    }
    syncDirectoryOf(path);
}

void makeDirectory(const QByteArray &path)
{
    if (::mkdir(path.constData(), 0777) == 0)
        syncDirectory(directoryOf(path));
}

QByteArray directoryOf(const QByteArray &path)
{
    // "/a/b" gives "/a", "/a" gives "/" and a bare "a" gives ".", so the result can always be
    // opened as a directory.
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray fileNameOf(const QByteArray &path)
{
    // Without a slash lastIndexOf gives -1, so the slice starts at 0 and the whole path is the
    // name.
    return path.sliced(path.lastIndexOf('/') + 1);
}

QByteArray realPathOf(const QByteArray &path)
{
    char *resolved = ::realpath(path.constData(), nullptr);
    if (!resolved)
        return {};
    // realpath allocated the buffer because it was passed null, so it is copied and then freed
    // here.
    QByteArray real(resolved);
    std::free(resolved);
    return real;
}

void syncDirectoryOf(const QByteArray &path)
{
    const QByteArray directory = directoryOf(path);
    if (const int error = syncDirectory(directory)) {
        throw UnsyncedChange(QStringLiteral("Cannot sync directory %1: %2")
                                 .arg(FileNames::shown(directory), systemErrorText(error)));
    }
}

std::vector<Entry> entries(const QByteArray &directory)
{
    std::vector<Entry> found;
    const std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(directory.constData()), ::closedir);
    if (!dir)
        return found;
    const int dirFd = ::dirfd(dir.get());
    while (const dirent *entry = ::readdir(dir.get())) {
        // The name is copied because the next readdir may overwrite the entry.
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        Kind kind = Kind::Other;
        if (entry->d_type == DT_REG) {
            // Some file systems report no type, and a link's type says nothing of its target; both
            // need a stat. It is relative to the open directory and follows links.
            kind = Kind::File;
        } else if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat st = {};
            kind = kindOfStat(::fstatat(dirFd, entry->d_name, &st, 0), st);
        }
        found.push_back({name, kind});
    }
    return found;
}

} // namespace FileSystem
