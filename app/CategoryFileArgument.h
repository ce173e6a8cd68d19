#pragma once

#include <optional>
#include <QByteArray>
#include <QString>

// A category file named on the command line where a start directory may stand, as a file manager
// names the file it opens. Its start directory is the one above the category directory it is in.
struct CategoryFileArgument {
    QByteArray startDir;
    // The whole path of the file, its directories resolved: what another copy is told to open.
    QByteArray path;
};

// Nothing when argument names no regular file with the category extension, so it stands for a
// directory; otherwise the file, or, for one outside every category directory, why not in problem.
std::optional<CategoryFileArgument> readCategoryFileArgument(const QByteArray &argument, QString *problem);

// The name of the category file at path in the category directory of startDir, or nothing when
// the file is not in that directory.
std::optional<QByteArray> categoryFileIn(const QByteArray &startDir, const QByteArray &path);
