/*
 * Puts the category commands' file operations on top of AtomicFile, FileSystem and Trash. New
 * files are written through AtomicFile in its CreateNew mode and count only once commit() is
 * reached, so an exception on the way leaves no half-written category.
 */
#include "categories/CategoryFiles.h"

#include "disk/AtomicFile.h"
#include "disk/FileSystem.h"
#include "disk/InputFile.h"
#include "disk/SystemError.h"
#include "disk/Trash.h"

namespace CategoryFiles
{

void createEmpty(const QByteArray &path)
{
    AtomicFile(path, AtomicFile::Target::CreateNew).commit();
}

void createWith(const QByteArray &path, QByteArrayView bytes)
{
    AtomicFile file(path, AtomicFile::Target::CreateNew);
    file.write(bytes);
    file.commit();
}

void rename(const QByteArray &from, const QByteArray &to)
{
    FileSystem::renameWithoutReplacing(from, to);
}

// Only a missing trash becomes a return value; any other exception passes to the caller.
std::optional<QString> moveToTrash(const QByteArray &path)
{
    if (FileSystem::kindOf(path) == FileSystem::Kind::File) {
        try {
            Trash::moveToTrash(path);
        } catch (const Trash::Unavailable &noTrash) {
            return systemErrorText(noTrash.error());
        }
        return std::nullopt;
    }
    FileSystem::remove(path);
    return std::nullopt;
}

void remove(const QByteArray &path)
{
    FileSystem::remove(path);
}

void copyToNew(InputFile &source, const QByteArray &target)
{
    AtomicFile copy(target, AtomicFile::Target::CreateNew);
    // Copies in pieces of 65536 bytes, so a big source is never held whole; only the bytes just
    // read are written, and a read of 0 ends the loop.
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    while (const qint64 got = source.read(chunk.data(), chunk.size()))
        copy.write(QByteArrayView(chunk.constData(), got));
    copy.commit();
}

} // namespace CategoryFiles
