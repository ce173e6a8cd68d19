#pragma once

#include "storage/WalkRanges.h"

#include <array>
#include <QByteArray>

// Rewrites one record where the walk finds it, leaving every byte outside its lines as it was. A
// walk line starts at the file's start or after an LF, so text put before a line end or whole lines
// taken out with their line ends move no other line: every other record reads back as before.
namespace RecordRewrite
{

// Each of the record's lines has its text, stray CRs and all, replaced by the new one and keeps its
// line end. Of the lines past the end of the file the first is added, without a line end, when the
// file ends with an LF, and the others are dropped, as the line buffer's replace does. The new texts
// hold no CR or LF and are not empty.
QByteArray replaced(QByteArrayView bytes, const WalkRecordRanges &record,
                    const std::array<QByteArray, 3> &lines);

// The record's lines are taken out with their line ends.
QByteArray removed(QByteArrayView bytes, const WalkRecordRanges &record);

} // namespace RecordRewrite
