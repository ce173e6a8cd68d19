#pragma once

#include "format/CategoryFile.h"
#include "format/RecordFormat.h"

#include <optional>
#include <QByteArray>
#include <QByteArrayView>

class MainState;
class Ports;

// The record of an item as the change and delete commands know it: records are taken three lines
// at a time from the first line up to the first empty name line (the end of the file reads as one),
// and the first whose name line is the name, the marker and "0" or "-1" is the one. Description
// lines are never compared, so one that looks like a name line is never taken for it.
//
// readLine gives the file's next line, empty past the end. Returns the record's number, 0 for the
// first, or -1; when found, the name line was the last line read.
template <typename ReadLine> qsizetype seekRecordOfItem(ReadLine &&readLine, QByteArrayView name)
{
    for (qsizetype record = 0;; ++record) {
        const QByteArrayView line = readLine();
        if (line.isEmpty())
            return -1;
        if (Record::isNameLineOf(line, name))
            return record;
        readLine();
        readLine();
    }
}

// The current category's file as change and delete rewrite it, and the current item's record in it
// (CategoryFile::recordOfItem), nothing when the file holds none.
struct LoadedRecord {
    CategoryFile file;
    std::optional<CategoryRecord> record;
};

// Reads the current category's file and finds the record of the current item in it, or gives nothing
// when the file could not be read (already reported).
std::optional<LoadedRecord> loadRecordOfCurrentItem(const MainState &state, Ports &ports);
