#pragma once

#include "disk/KwibError.h"

#include <QByteArray>

// The desktop's trash as file managers share it: each trash directory holds the trashed files in
// files/ and, for each, its info file in info/ (TrashInfo). A file goes to the home trash when it is
// on the home trash's mount, otherwise to the trash at the top of its own mount. It is only ever
// renamed there, never copied, so what is trashed is the very file, and a link stays a link.
namespace Trash
{

// No trash can take the file; it is where it was.
class Unavailable : public KwibError
{
public:
    Unavailable(const QByteArray &path, int error);
    // The system's reason, as an errno value.
    int error() const { return m_error; }

private:
    int m_error;
};

struct Placed {
    // The trash directory, and the file's name in its files/.
    QByteArray directory;
    QByteArray name;
};

// Moves the regular file or link at path into the trash, info file first. Throws Unavailable with the
// reason when no trash can take it, and KwibError with the system's text when a directory the move
// changed cannot be synced.
Placed moveToTrash(const QByteArray &path);

// $XDG_DATA_HOME/Trash, or ~/.local/share/Trash when that is unset or not absolute.
QByteArray homeTrash();

} // namespace Trash
