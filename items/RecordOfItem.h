#pragma once

#include "format/CategoryFile.h"
#include "format/RecordFormat.h"

#include <optional>
#include <QByteArray>
#include <QByteArrayView>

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

// A category's file as change and delete rewrite it, and an item's record in it
// (CategoryFile::recordOfItem), nothing when the file holds none.
struct LoadedRecord {
    CategoryFile file;
    std::optional<CategoryRecord> record;
};

// Reads the category file at path and finds the item's record in it, or gives nothing when the file
// could not be read (already reported).
std::optional<LoadedRecord> loadRecordOfItem(const QByteArray &path, QByteArrayView name, Ports &ports);
