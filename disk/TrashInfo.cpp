#include "disk/TrashInfo.h"

#include "format/FileNames.h"

#include <algorithm>
#include <cstring>

namespace TrashInfo
{

namespace
{

constexpr qsizetype NameMax = 255;

// Where a cut may fall without splitting a UTF-8 character in two.
qsizetype characterStart(QByteArrayView bytes, qsizetype at)
{
    while (at > 0 && (static_cast<unsigned char>(bytes[at]) & 0xC0) == 0x80)
        --at;
    return at;
}

} // namespace

QByteArray text(const QByteArray &originalPath, const QDateTime &deletedAt)
{
    return QByteArrayLiteral("[Trash Info]\nPath=") + originalPath.toPercentEncoding("/") +
           QByteArrayLiteral("\nDeletionDate=") +
           deletedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")).toLatin1() + '\n';
}

QByteArray nameInTrash(const QByteArray &fileName, int attempt)
{
    // A leading dot starts a hidden name, not an extension.
    const qsizetype dot = fileName.lastIndexOf('.');
    const qsizetype stemEnd = dot > 0 ? dot : fileName.size();
    QByteArray stem = fileName.first(stemEnd);
    const QByteArray tail =
        (attempt > 1 ? '.' + QByteArray::number(attempt) : QByteArray()) + fileName.sliced(stemEnd);
    const qsizetype room = NameMax - qsizetype(std::strlen(Suffix)) - tail.size();
    // A name that is not UTF-8 is cut by its bytes: in Windows-1250 a letter such as "ą" (0xB9)
    // looks like the middle of a UTF-8 character.
    if (stem.size() > room) {
        const qsizetype cut = std::max<qsizetype>(room, 0);
        stem.truncate(FileNames::isUtf8(fileName) ? characterStart(stem, cut) : cut);
    }
    return stem + tail;
}

} // namespace TrashInfo
