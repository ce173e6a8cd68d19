#pragma once

#include "format/CategoryFile.h"

#include <optional>
#include <QByteArray>
#include <QByteArrayView>

class Ports;

// A category's file as change and delete rewrite it, and an item's record in it
// (CategoryFile::recordOfItem), nothing when the file holds none.
struct LoadedRecord {
    CategoryFile file;
    std::optional<CategoryRecord> record;
};

// Reads the category file at path and finds the item's record in it, or gives nothing when the file
// could not be read (already reported).
std::optional<LoadedRecord> loadRecordOfItem(const QByteArray &path, QByteArrayView name, Ports &ports);
