#pragma once

#include "format/WalkRanges.h"

#include <QByteArray>
#include <QList>

// The records a walk takes, three lines at a time up to the first empty name line.
inline QList<WalkRecordRanges> walkedRecords(const QByteArray &bytes)
{
    QList<WalkRecordRanges> records;
    QByteArray scratch;
    for (qsizetype start = 0;;) {
        const WalkRecordRanges record = WalkRanges::recordAt(bytes, start);
        if (WalkRanges::text(bytes, record[0], scratch).isEmpty())
            return records;
        records.append(record);
        start = record[2].end;
    }
}
