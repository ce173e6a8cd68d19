#pragma once

#include <QString>
#include <QStringList>

// The names of the categories in the category directory: every file (hidden and read-only ones
// too, never a directory) ending in ".kw" in any case, cut before its last dot. A missing directory
// gives no names.
QStringList listCategoryNames(const QString &startDir);
