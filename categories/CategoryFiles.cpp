#include "categories/CategoryFiles.h"

#include "storage/KwibError.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sys/stat.h>

namespace CategoryFiles
{

namespace
{

KwibError cannotCreate(const QString &path)
{
    return KwibError(QStringLiteral("Cannot create file %1").arg(path));
}

// Copies source into out; false when out refuses the bytes.
bool copyContent(QFile &source, QFile &out)
{
    if (!source.seek(0))
        throw KwibError(QStringLiteral("Cannot read file %1").arg(source.fileName()));
    constexpr qint64 ChunkSize = 64 * 1024;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(ChunkSize);
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError)
            throw KwibError(QStringLiteral("Cannot read file %1").arg(source.fileName()));
        if (out.write(chunk) != chunk.size())
            return false;
    }
    return out.flush();
}

// What a file created anew gets: the temporary file starts out private to its owner.
bool giveNewFileMode(QFile &file)
{
    const mode_t umaskNow = ::umask(0);
    ::umask(umaskNow);
    return ::fchmod(file.handle(), 0666 & ~umaskNow) == 0;
}

} // namespace

void createEmpty(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw cannotCreate(path);
}

void rename(const QString &from, const QString &to)
{
    // QFile::rename refuses an existing target, whatever its kind.
    QFile file(from);
    if (!file.rename(to))
        throw KwibError(QStringLiteral("Cannot rename file %1 to %2: %3").arg(from, to, file.errorString()));
}

void remove(const QString &path)
{
    QFile file(path);
    if (!file.remove() && QFileInfo::exists(path))
        throw KwibError(QStringLiteral("Cannot delete file %1: %2").arg(path, file.errorString()));
}

void copyToNew(QFile &source, const QString &target)
{
    // Hidden and without the category extension, so a listing never shows it.
    QTemporaryFile temp(QFileInfo(target).path() + QStringLiteral("/.import-XXXXXX"));
    if (!temp.open())
        throw cannotCreate(target);
    if (!copyContent(source, temp) || !giveNewFileMode(temp))
        throw cannotCreate(target);
    temp.close();
    if (temp.error() != QFileDevice::NoError || !QFile::rename(temp.fileName(), target))
        throw cannotCreate(target);
    temp.setAutoRemove(false);
}

} // namespace CategoryFiles
