#pragma once

#include <QByteArray>
#include <QString>

// Where categories live: the entry "kat" of the start directory in any letter case, each category a
// file "<name>.kw" there, the extension in any letter case. Paths are bytes: a listed category
// keeps its file's exact name for every command on it.
namespace CategoryPaths
{

// The category directory as it is on disk; "<start>/Kat" when there is none yet.
QByteArray directory(const QByteArray &startDir);
// Creates the directory as "kat" when no spelling of it exists; failures are left to the next step.
void ensureDirectory(const QByteArray &startDir);

// The file a name typed in the program is written to, and its path.
QByteArray fileNameOf(const QString &name);
QByteArray pathOf(const QByteArray &startDir, const QString &name);
// Anything at all in the category directory, whatever its kind, holds the name: a file whose name
// equals it ignoring letter case, as on the file systems categories come from, and equally a
// directory, a FIFO or a link that leads nowhere.
bool nameTaken(const QByteArray &startDir, const QString &name);

// Throws "Cannot create file %1: File exists" when the name is taken.
void checkNameFree(const QByteArray &startDir, const QString &name);

// Names that would leave the category directory or that other file systems refuse.
bool isAcceptableName(const QString &name);
// Throws the standard error for a refused name.
void checkName(const QByteArray &startDir, const QString &name);

} // namespace CategoryPaths
