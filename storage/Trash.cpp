#include "storage/Trash.h"

#include "storage/FileNames.h"
#include "storage/FileSystem.h"
#include "storage/SystemError.h"
#include "storage/TrashInfo.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <QDateTime>
#include <sys/stat.h>
#include <unistd.h>

namespace Trash
{

namespace
{

// Enough for a person who deletes the same category again and again; past it the trash is full of
// that name, and the delete falls back to deleting.
constexpr int MaxAttempts = 1000;

[[noreturn]] void unavailable(const QByteArray &path, int error)
{
    throw Unavailable(QStringLiteral("%1: %2").arg(FileNames::shown(path), systemErrorText(error)));
}

[[noreturn]] void unavailable(const QString &why)
{
    throw Unavailable(why);
}

// Creates the directory and any parents missing, private to the user as the desktop's own data is.
void makeDirectories(const QByteArray &path)
{
    struct stat st {
    };
    if (::stat(path.constData(), &st) == 0) {
        if (!S_ISDIR(st.st_mode))
            unavailable(path, ENOTDIR);
        return;
    }
    if (errno != ENOENT)
        unavailable(path, errno);
    makeDirectories(FileSystem::directoryOf(path));
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        unavailable(path, errno);
}

// The disk a path is or will be on: that of its nearest existing directory.
dev_t diskOf(QByteArray path)
{
    struct stat st {
    };
    while (::stat(path.constData(), &st) != 0) {
        if (path == "/")
            unavailable(path, errno);
        path = FileSystem::directoryOf(path);
    }
    return st.st_dev;
}

// The directory where the disk holding directory is mounted.
QByteArray topOfDisk(const QByteArray &directory, dev_t disk)
{
    QByteArray top = directory;
    while (top != "/") {
        const QByteArray parent = FileSystem::directoryOf(top);
        struct stat st {
        };
        if (::stat(parent.constData(), &st) != 0 || st.st_dev != disk)
            break;
        top = parent;
    }
    return top;
}

QByteArray realDirectoryOf(const QByteArray &path)
{
    const QByteArray directory = FileSystem::directoryOf(path);
    char *resolved = ::realpath(directory.constData(), nullptr);
    if (!resolved)
        unavailable(directory, errno);
    QByteArray real(resolved);
    std::free(resolved);
    return real;
}

// A trash directory of the user's own on a shared disk: a real directory, no link, theirs alone.
bool isOwnDirectory(const QByteArray &path)
{
    struct stat st {
    };
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

void makeOwnDirectory(const QByteArray &path)
{
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        unavailable(path, errno);
    if (!isOwnDirectory(path))
        unavailable(QStringLiteral("%1 is not a directory of this user's own").arg(FileNames::shown(path)));
}

// The trash at the top of a disk other than the home trash's: the administrator's .Trash, shared
// with the sticky bit so no one can remove another's files, else the user's own .Trash-<uid>.
QByteArray trashOnDisk(const QByteArray &top)
{
    const QByteArray base = top == "/" ? QByteArray() : top;
    const QByteArray uid = QByteArray::number(::getuid());
    const QByteArray shared = base + "/.Trash";
    struct stat st {
    };
    if (::lstat(shared.constData(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX)) {
        const QByteArray own = shared + '/' + uid;
        if (::mkdir(own.constData(), 0700) == 0 || isOwnDirectory(own))
            return own;
    }
    const QByteArray own = base + "/.Trash-" + uid;
    makeOwnDirectory(own);
    return own;
}

struct Target {
    QByteArray directory;
    // What the info file records: the absolute path in the home trash, the path from the top of
    // the disk in a disk's own trash, so the disk can be mounted elsewhere.
    QByteArray recordedPath;
};

Target targetFor(const QByteArray &path)
{
    struct stat st {
    };
    if (::lstat(path.constData(), &st) != 0)
        unavailable(path, errno);
    const QByteArray directory = realDirectoryOf(path);
    const QByteArray fileName = path.sliced(path.lastIndexOf('/') + 1);
    const QByteArray original = (directory == "/" ? QByteArray() : directory) + '/' + fileName;
    const QByteArray home = homeTrash();
    if (diskOf(home) == st.st_dev)
        return {home, original};
    const QByteArray top = topOfDisk(directory, st.st_dev);
    return {trashOnDisk(top), original.sliced(top == "/" ? 1 : top.size() + 1)};
}

// Claims the name with a new info file, as every program that trashes files does first; false when
// the name is taken.
bool writeInfo(const QByteArray &infoPath, const QByteArray &text)
{
    const int fd = ::open(infoPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST)
            return false;
        unavailable(infoPath, errno);
    }
    int error = 0;
    const ssize_t written = ::write(fd, text.constData(), size_t(text.size()));
    if (written < 0)
        error = errno;
    else if (written != text.size())
        error = EIO;
    else if (::fdatasync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        ::unlink(infoPath.constData());
        unavailable(infoPath, error);
    }
    return true;
}

} // namespace

QByteArray homeTrash()
{
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    if (dataHome.startsWith('/'))
        return dataHome + "/Trash";
    QByteArray home = qgetenv("HOME");
    if (!home.startsWith('/')) {
        if (const passwd *user = ::getpwuid(::getuid()))
            home = user->pw_dir;
    }
    return home + "/.local/share/Trash";
}

Placed moveToTrash(const QByteArray &path)
{
    const Target target = targetFor(path);
    const QByteArray files = target.directory + "/files";
    const QByteArray info = target.directory + "/info";
    makeDirectories(files);
    makeDirectories(info);
    const QByteArray infoText = TrashInfo::text(target.recordedPath, QDateTime::currentDateTime());
    const QByteArray fileName = path.sliced(path.lastIndexOf('/') + 1);
    for (int attempt = 1; attempt <= MaxAttempts; ++attempt) {
        const QByteArray name = TrashInfo::nameInTrash(fileName, attempt);
        const QByteArray infoPath = info + '/' + name + TrashInfo::Suffix;
        if (!writeInfo(infoPath, infoText))
            continue;
        const QByteArray trashed = files + '/' + name;
        if (const int error = FileSystem::moveWithoutReplacing(path, trashed)) {
            ::unlink(infoPath.constData());
            if (error == EEXIST)
                continue;
            unavailable(path, error);
        }
        // The category directory first: that is where the person sees the file go.
        FileSystem::syncDirectoryOf(path);
        FileSystem::syncDirectoryOf(trashed);
        FileSystem::syncDirectoryOf(infoPath);
        return {target.directory, name};
    }
    unavailable(QStringLiteral("%1 holds no free name for %2")
                    .arg(FileNames::shown(files), FileNames::shown(fileName)));
}

} // namespace Trash
