#pragma once

#include <QByteArray>
#include <QDateTime>

// What the desktop's trash keeps beside a trashed file, so any file manager can list it and put it
// back: the file's place before and the time it went, in the ".trashinfo" file named after it.
namespace TrashInfo
{

constexpr char Suffix[] = ".trashinfo";

// The info file's text. originalPath is kept byte for byte, escaped as in URLs; deletedAt is shown
// in local time, to the second.
QByteArray text(const QByteArray &originalPath, const QDateTime &deletedAt);

// The name a file takes in the trash on the attempt-th try (from 1): its own name first, then with a
// number before its extension ("Filmy.2.kw"). Cut short, keeping the extension, where the info file's
// name would pass the 255 bytes a name may have; the info file keeps the whole original path anyway.
QByteArray nameInTrash(const QByteArray &fileName, int attempt);

} // namespace TrashInfo
