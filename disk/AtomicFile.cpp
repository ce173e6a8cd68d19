#include "disk/AtomicFile.h"

#include "disk/FileAttributes.h"
#include "disk/FileSystem.h"
#include "disk/KwibError.h"
#include "disk/SystemError.h"
#include "disk/TemporaryFiles.h"
#include "format/FileNames.h"

#include <cerrno>
#include <fcntl.h>
#include <QScopeGuard>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

AtomicFile::AtomicFile(const QByteArray &path, Target target)
    : m_path(path), m_target(path), m_createNew(target == Target::CreateNew)
{
    struct stat st = {};
    if (target == Target::Replace && ::lstat(path.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
        m_target = FileSystem::realPathOf(path);
        if (m_target.isEmpty())
            fail(errno);
    }
    const bool replacing = target == Target::Replace && ::stat(m_target.constData(), &st) == 0;
    if (replacing && !S_ISREG(st.st_mode))
        fail(S_ISDIR(st.st_mode) ? EISDIR : EEXIST);
    // The rename would replace a read-only file all the same; its owner made it so to keep it.
    if (replacing && ::faccessat(AT_FDCWD, m_target.constData(), W_OK, AT_EACCESS) != 0)
        fail(errno);
    // Private until it has the owner and mode of the file it replaces; a new file gets what the
    // umask leaves of 0666, as any file a program creates.
    const mode_t mode = replacing ? 0600 : 0666;
    const QByteArray directory = FileSystem::directoryOf(m_target);
    TemporaryFiles::removeLeftovers(directory);
    for (int attempt = 0; m_fd < 0 && attempt < 100; ++attempt) {
        m_temporary = directory + '/' + TemporaryFiles::nameForThisProcess();
        // Readable too: a file written in place is copied from it.
        m_fd = ::open(m_temporary.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (m_fd < 0 && errno != EEXIST) {
            m_temporary.clear();
            fail(errno);
        }
    }
    if (m_fd < 0) {
        m_temporary.clear();
        fail(EEXIST);
    }
    if (replacing) {
        copyFileAttributes(m_target, st, m_fd);
        m_inPlace = st.st_nlink > 1;
    }
}

AtomicFile::~AtomicFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
}

void AtomicFile::fail(int error)
{
    throw KwibError(
        QStringLiteral("Cannot create file %1: %2").arg(FileNames::shown(m_path), systemErrorText(error)));
}

void AtomicFile::write(QByteArrayView bytes)
{
    writeAll(m_fd, bytes);
}

void AtomicFile::writeAll(int fd, QByteArrayView bytes)
{
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        data += written;
        left -= written;
    }
}

void AtomicFile::commit()
{
    // Only bytes that reached the disk may take the old file's place.
    if (::fdatasync(m_fd) != 0)
        fail(errno);
    if (m_inPlace) {
        writeOverTarget();
        return;
    }
    const int closed = ::close(m_fd);
    m_fd = -1;
    if (closed != 0)
        fail(errno);
    const int error = m_createNew ? FileSystem::moveWithoutReplacing(m_temporary, m_target)
                                  : (::rename(m_temporary.constData(), m_target.constData()) == 0 ? 0 : errno);
    if (error != 0)
        fail(error);
    m_temporary.clear();
    FileSystem::syncDirectoryOf(m_target);
}

void AtomicFile::writeOverTarget()
{
    const off_t size = ::lseek(m_fd, 0, SEEK_END);
    if (size < 0)
        fail(errno);
    const int target = ::open(m_target.constData(), O_WRONLY | O_CLOEXEC);
    if (target < 0)
        fail(errno);
    const auto closeTarget = qScopeGuard([target] { ::close(target); });
    // A full disk shows before a single old byte is lost.
    if (size > 0 && ::fallocate(target, FALLOC_FL_KEEP_SIZE, 0, size) != 0 &&
        (errno == ENOSPC || errno == EDQUOT))
        fail(errno);
    // From here on the synced temporary file may be the only whole copy of the new content: whatever
    // happens, it stays beside the target, under a name no later save clears away.
    const QByteArray wholeCopy = FileSystem::directoryOf(m_temporary) + '/' + TemporaryFiles::keptName();
    if (::rename(m_temporary.constData(), wholeCopy.constData()) != 0)
        fail(errno);
    m_temporary.clear();
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (off_t done = 0; done < size;) {
        const ssize_t got = ::pread(m_fd, chunk.data(), size_t(chunk.size()), done);
        if (got <= 0) {
            if (got < 0 && errno == EINTR)
                continue;
            fail(got < 0 ? errno : EIO);
        }
        writeAll(target, QByteArrayView(chunk.constData(), got));
        done += got;
    }
    if (::ftruncate(target, size) != 0 || ::fdatasync(target) != 0)
        fail(errno);
    ::unlink(wholeCopy.constData());
}

void writeWholeFile(const QByteArray &path, QByteArrayView bytes)
{
    writeWholeFile(path, {bytes});
}

void writeWholeFile(const QByteArray &path, std::initializer_list<QByteArrayView> pieces)
{
    AtomicFile file(path, AtomicFile::Target::Replace);
    for (const QByteArrayView piece : pieces)
        file.write(piece);
    file.commit();
}
