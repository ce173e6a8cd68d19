#pragma once

#include <QString>

// Where categories live: the entry "kat" of the start directory in any letter case, each category a
// file "<name>.kw" matched ignoring letter case, as on the file systems the files come from.
namespace CategoryPaths
{

const QString Extension = QStringLiteral(".kw");

// The category directory as it is on disk; "<start>/Kat" when there is none yet.
QString directory(const QString &startDir);
// Creates the directory as "kat" when no spelling of it exists; failures are left to the next step.
void ensureDirectory(const QString &startDir);
// The file of the category: an existing file whose name matches ignoring case, or the exact
// spelling in the category directory.
QString categoryFile(const QString &startDir, const QString &name);
// A regular file of that name exists (ignoring case).
bool categoryExists(const QString &startDir, const QString &name);

// Names that would leave the category directory or that other file systems refuse.
bool isAcceptableName(const QString &name);
// Throws the standard error for a refused name.
void checkName(const QString &startDir, const QString &name);

} // namespace CategoryPaths
