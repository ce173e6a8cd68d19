#pragma once

#include <QString>

class QFile;

// Whole-file operations of the category commands. None of them ever replaces an existing file;
// each throws KwibError when the file system refuses.
namespace CategoryFiles
{

// Creates an empty file; fails when anything already has that name.
void createEmpty(const QString &path);
void rename(const QString &from, const QString &to);
// A file that is already gone counts as removed.
void remove(const QString &path);
// Copies all of source into a new file at target through a temporary file in the same directory,
// so the target either appears whole or not at all.
void copyToNew(QFile &source, const QString &target);

} // namespace CategoryFiles
