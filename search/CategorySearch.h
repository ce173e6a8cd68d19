#pragma once

#include "search/CollectionHit.h"

#include <QByteArray>

// The items of one category file whose name or descriptions hold the text, in file order, among the
// records a walk of the file reads (so every one of them is listed when the category is opened):
// all of them counted, the first wholeItems of them whole. loweredText is the search text lowered;
// bytes are the file's, taken over so that stray CRs are dropped where they lie.
CategoryFinds findInCategory(QByteArray bytes, const QByteArray &categoryFile, const QByteArray &loweredText,
                             qsizetype wholeItems);
