#pragma once

#include "format/LineEnds.h"

#include <QByteArray>
#include <vector>

class TextFinder;

struct RecordHit {
    // Where its name line starts.
    qsizetype nameStart;
    // Counted from 0 in file order.
    qsizetype record;
};

struct RecordScan {
    // Each record holding the text once, in file order.
    std::vector<RecordHit> hits;
    LineEndCounter lineEnds;
};

// Scans bytes for the records holding the text, taking the bytes' lines as a walk does when they
// hold no stray CR, and counting their line ends on the way. Each piece of the file is searched and
// counted while it is still in the cache, so the file comes from memory once.
RecordScan findRecordHits(const QByteArray &bytes, const TextFinder &finder,
                          qsizetype piece = qsizetype(1) << 16);
