#pragma once

#include <QByteArray>
#include <vector>

// The exact file names of the categories in the category directory: every regular file (hidden and
// read-only ones too, and links that lead to one) whose name ends in ".kw" in any case. Directories,
// FIFOs, sockets and links that lead nowhere are no categories. A missing directory gives none.
std::vector<QByteArray> listCategoryFiles(const QByteArray &startDir);
