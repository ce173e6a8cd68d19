#pragma once

#include "format/CategoryFile.h"

#include <array>
#include <QByteArray>

// Rewrites one record where the walk finds it, leaving every byte outside its lines as it was. A
// walk line starts at the file's start or after an LF, so text put before a line end or whole lines
// taken out with their line ends move no other line: every other record reads back as before.
namespace RecordRewrite
{

// A rewritten file as the unchanged bytes before the record, the record's new bytes and the
// unchanged bytes after it, so a save writes a big file without copying it first. before and after
// point into the file's bytes.
struct Pieces {
    QByteArrayView before;
    QByteArray record;
    QByteArrayView after;

    QByteArray joined() const;
};

// Each of the record's lines has its text, stray CRs and all, replaced by the new one and keeps its
// line end. Of a record cut short by the end of the file, only the first missing line is added,
// without a line end, and only when the file ends with an LF; the others are dropped. The new texts
// hold no CR or LF and are not empty.
Pieces replaced(const CategoryFile &file, const CategoryRecord &record,
                const std::array<QByteArray, 3> &lines);

// The record's lines are taken out with their line ends.
Pieces removed(const CategoryFile &file, const CategoryRecord &record);

// The lines a line buffer splits the rewritten file into, from the file's count and the record's
// bytes before and after: the pieces meet where a line starts, so their counts add up and the rest
// of the file is not scanned again. rewrite was made of file.
qsizetype bufferLines(const CategoryFile &file, const Pieces &rewrite);

} // namespace RecordRewrite
