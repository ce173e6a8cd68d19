/*
 * Reads regular files through a descriptor that InputFile owns from construction to destruction.
 * The constructor opens first and checks the kind afterwards, on the descriptor. readWholeFile
 * uses the size taken at opening only as a first guess and reads until the end, and
 * readCategoryFile replaces its KwibError text with one that names the file.
 */
#include "disk/InputFile.h"

#include "disk/KwibError.h"
#include "disk/SystemError.h"
#include "format/FileNames.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

[[noreturn]] void throwSystemError(int error)
{
    throw KwibError(systemErrorText(error));
}

} // namespace

InputFile::InputFile(const QByteArray &path)
{
    // Without O_NONBLOCK the open of a FIFO waits for a writer that may never come.
    m_fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (m_fd < 0)
        throwSystemError(errno);
    struct stat st = {};
    // The errno is kept at once, since the close below may change it. fstat describes the file
    // actually opened, even if the path has since been given to another.
    const int statError = ::fstat(m_fd, &st) == 0 ? 0 : errno;
    if (statError != 0 || !S_ISREG(st.st_mode)) {
        ::close(m_fd);
        // A constructor that throws never gets its destructor run, so the descriptor has to be
        // closed here.
        m_fd = -1;
        if (statError != 0 || S_ISDIR(st.st_mode))
            throwSystemError(statError != 0 ? statError : EISDIR);
        throw KwibError(QStringLiteral("Not a regular file"));
    }
    m_size = st.st_size;
}

InputFile::~InputFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

qint64 InputFile::read(char *data, qint64 max)
{
    for (;;) {
        const ssize_t got = ::read(m_fd, data, size_t(max));
        if (got >= 0)
            return got;
        // A read interrupted by a signal before any byte arrived is simply repeated.
        if (errno != EINTR)
            throwSystemError(errno);
    }
}

QByteArray readWholeFile(const QByteArray &path)
{
    InputFile file(path);
    QByteArray bytes(qsizetype(file.size()), Qt::Uninitialized);
    qsizetype used = 0;
    for (;;) {
        if (used < bytes.size()) {
            // Reads may return less than asked, so used marks where the next one continues; a file
            // that shrank ends here early.
            const qint64 got = file.read(bytes.data() + used, bytes.size() - used);
            if (got == 0)
                break;
            used += got;
            continue;
        }
        // The file grew after it was opened: what came on is read too.
        char more[1 << 16];
        const qint64 got = file.read(more, sizeof more);
        if (got == 0)
            break;
        // A file of 10 bytes that grew to 15 fills the buffer first, then gets 5 appended;
        // bytes.size() and used stay equal, so the next read comes here again.
        bytes.append(more, got);
        used += got;
    }
    bytes.truncate(used);
    return bytes;
}

QByteArray readCategoryFile(const QByteArray &path)
{
    try {
        return readWholeFile(path);
    } catch (const KwibError &) {
        // Only KwibError is reworded; std::bad_alloc passes through unchanged.
        throw KwibError(QStringLiteral("Cannot open file %1").arg(FileNames::shown(path)));
    }
}
