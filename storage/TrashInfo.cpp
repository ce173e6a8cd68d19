#include "storage/TrashInfo.h"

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
    if (stem.size() > room)
        stem.truncate(characterStart(stem, std::max<qsizetype>(room, 0)));
    return stem + tail;
}

} // namespace TrashInfo
