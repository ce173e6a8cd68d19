#pragma once

#include <optional>
#include <QByteArray>
#include <QString>

class InputFile;

// Whole-file operations of the category commands. None of them ever replaces anything that holds
// the target's name, follows a link there or copies instead of renaming; each is on the disk when
// it returns, and throws KwibError with the system's text when the file system refuses.
namespace CategoryFiles
{

void createEmpty(const QByteArray &path);
// A new file holding the bytes, which either appears whole or not at all.
void createWith(const QByteArray &path, QByteArrayView bytes);
void rename(const QByteArray &from, const QByteArray &to);
// Moves the file, or the link that stands for it, to the desktop's trash, where it can be restored
// from. Where no trash can take it, leaves it where it was and returns the system's reason. Anything
// else at path is deleted as ever, so a directory is refused; a name already gone counts as removed.
std::optional<QString> moveToTrash(const QByteArray &path);
// Deletes the file for good; a name already gone counts as removed.
void remove(const QByteArray &path);
// Copies all of source into a new file at target, which either appears whole or not at all.
void copyToNew(InputFile &source, const QByteArray &target);

} // namespace CategoryFiles
