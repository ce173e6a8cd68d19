#include "disk/Trash.h"

#include "disk/FileSystem.h"
#include "disk/Mounts.h"
#include "disk/SystemError.h"
#include "disk/TrashInfo.h"
#include "format/FileNames.h"

#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <QDateTime>
#include <sys/stat.h>
#include <unistd.h>

namespace Trash
{

Unavailable::Unavailable(const QByteArray &path, int error)
    : KwibError(QStringLiteral("%1: %2").arg(FileNames::shown(path), systemErrorText(error))), m_error(error)
{
}

namespace
{

// Enough for a person who deletes the same category again and again; past it the trash is full of
// that name, and the person is asked whether to delete it for good.
constexpr int MaxAttempts = 1000;

[[noreturn]] void unavailable(const QByteArray &path, int error)
{
    throw Unavailable(path, error);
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

// The real path of the nearest of path and its parents that exists.
QByteArray realPathOrParent(QByteArray path)
{
    QByteArray real;
    while ((real = FileSystem::realPathOf(path)).isEmpty()) {
        if (path == "/")
            unavailable(path, errno);
        path = FileSystem::directoryOf(path);
    }
    return real;
}

// A trash directory of the user's own on a shared mount: a real directory, no link, theirs alone.
void checkOwnDirectory(const QByteArray &path)
{
    struct stat st {
    };
    if (::lstat(path.constData(), &st) != 0)
        unavailable(path, errno);
    if (!S_ISDIR(st.st_mode))
        unavailable(path, ENOTDIR);
    if (st.st_uid != ::getuid())
        unavailable(path, EACCES);
}

void makeOwnDirectory(const QByteArray &path)
{
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        unavailable(path, errno);
    checkOwnDirectory(path);
}

// The administrator's trash at the top of a mount, shared with the sticky bit so no one can remove
// another's files.
bool isSharedTrash(const QByteArray &path)
{
    struct stat st {
    };
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX);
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

// Moves path into the trash directory, which it makes where it is missing. recordedPath is what the
// info file records: the absolute path in the home trash, the path from the top of the mount in a
// mount's own trash, so the disk can be mounted elsewhere.
Placed placeIn(const QByteArray &trash, const QByteArray &path, const QByteArray &recordedPath)
{
    const QByteArray files = trash + "/files";
    const QByteArray info = trash + "/info";
    makeDirectories(files);
    makeDirectories(info);
    const QByteArray infoText = TrashInfo::text(recordedPath, QDateTime::currentDateTime());
    const QByteArray fileName = FileSystem::fileNameOf(path);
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
        return {trash, name};
    }
    unavailable(files + '/' + fileName, EEXIST);
}

// The trash at the top of the mount: the administrator's .Trash where there is one, else the user's
// own .Trash-<uid>, which is also where a file goes when the shared one refuses it.
Placed placeOnMount(const QByteArray &top, const QByteArray &path, const QByteArray &recordedPath)
{
    const QByteArray base = top == "/" ? QByteArray() : top;
    const QByteArray uid = QByteArray::number(::getuid());
    if (isSharedTrash(base + "/.Trash")) {
        try {
            const QByteArray own = base + "/.Trash/" + uid;
            makeOwnDirectory(own);
            return placeIn(own, path, recordedPath);
        } catch (const Unavailable &) {
        }
    }
    const QByteArray own = base + "/.Trash-" + uid;
    makeOwnDirectory(own);
    return placeIn(own, path, recordedPath);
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
    struct stat st {
    };
    if (::lstat(path.constData(), &st) != 0)
        unavailable(path, errno);
    const QByteArray directory = FileSystem::realPathOf(FileSystem::directoryOf(path));
    if (directory.isEmpty())
        unavailable(FileSystem::directoryOf(path), errno);
    const QByteArray original =
        (directory == "/" ? QByteArray() : directory) + '/' + FileSystem::fileNameOf(path);
    const QByteArray top = Mounts::pointOf(directory);
    const QByteArray home = homeTrash();
    if (Mounts::pointOf(realPathOrParent(home)) == top) {
        try {
            return placeIn(home, path, original);
        } catch (const Unavailable &refused) {
            // Where mounts can be told apart by device numbers alone, a bind mount passes for its
            // source; the trash at the top of the file's own mount may still take it.
            if (refused.error() != EXDEV)
                throw;
        }
    }
    return placeOnMount(top, path, original.sliced(top == "/" ? 1 : top.size() + 1));
}

} // namespace Trash
