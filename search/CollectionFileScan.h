#pragma once

#include "search/CollectionHit.h"

#include <QByteArray>

// The collection search's scan of one category file: the items whose name or descriptions hold the
// text, in file order, among the records a walk of the file reads (so every one of them is listed
// when the category is opened): all of them counted, the first wholeItems of them whole.
// loweredText is the search text lowered; bytes are the file's, taken over.
CategoryFinds scanCategoryFile(QByteArray bytes, const QByteArray &categoryFile,
                               const QByteArray &loweredText, qsizetype wholeItems);
