#pragma once

#include "format/LineEnds.h"

#include <QByteArray>
#include <vector>

struct RecordHit {
    qsizetype nameStart;
    // Counted from 0 in file order.
    qsizetype record;
};

struct RecordScan {
    // Each record holding the text once, in file order.
    std::vector<RecordHit> hits;
    LineEndCounter lineEnds;
};

// Scans bytes without stray CRs for the records holding the text, counting their line ends on the
// way; text is given lowered when case is ignored. Each piece of the file is searched and counted
// while it is still in the cache, so the file comes from memory once.
RecordScan findRecordHits(const QByteArray &bytes, const QByteArray &text, bool ignoreCase,
                          qsizetype piece = qsizetype(1) << 16);
