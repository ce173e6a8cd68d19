#pragma once

#include <QByteArray>
#include <vector>

// The file operations of the commands, on paths as bytes. Every change to a directory is synced to
// the disk before it is reported done, and nothing here ever replaces or follows its way into
// something it was not asked to touch. Errors throw KwibError with the system's own text.
namespace FileSystem
{

// What holds a name: nothing, a regular file (directly or through links), or anything else (a
// directory, a FIFO, a socket, a link that leads nowhere), which still takes the name.
enum class Kind { Nothing, File, Other };
Kind kindOf(const QByteArray &path);

// The current directory, whatever bytes its path holds.
QByteArray currentDirectory();

// Moves from to the name to unless anything holds that name: 0 when moved, otherwise the errno,
// EEXIST when the name is taken. Never a copy, and never syncs.
int moveWithoutReplacing(const QByteArray &from, const QByteArray &to);
// moveWithoutReplacing, then both directories synced.
// Throws "Cannot rename file %1 to %2: %3".
void renameWithoutReplacing(const QByteArray &from, const QByteArray &to);
// A name already gone counts as removed. Throws "Cannot delete file %1: %2".
void remove(const QByteArray &path);
// Failure is left to the step that needs the directory.
void makeDirectory(const QByteArray &path);
// Makes the last change to the directory holding path survive a power cut. Called only once the
// change is in place, so a failure throws UnsyncedChange "Cannot sync directory %1: %2".
void syncDirectoryOf(const QByteArray &path);

struct Entry {
    QByteArray name;
    Kind kind;
};
// Every entry but "." and ".."; a directory that cannot be read has none.
std::vector<Entry> entries(const QByteArray &directory);

QByteArray directoryOf(const QByteArray &path);
// The last part of path: what follows its last "/".
QByteArray fileNameOf(const QByteArray &path);
// path with every link and "." or ".." resolved; empty, with errno set, where it cannot be.
QByteArray realPathOf(const QByteArray &path);

} // namespace FileSystem
