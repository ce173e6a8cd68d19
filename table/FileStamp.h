#pragma once

#include <QByteArray>
#include <QtGlobal>

// What tells one state of a file from another without reading it: which file holds the name (a
// save puts a new one in place), its size and when it was last written. Two stamps of a file that
// nothing wrote in between are equal.
struct FileStamp {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;

    // Through links, as the file is read; a name that holds nothing gives a stamp of nothing.
    static FileStamp of(const QByteArray &path);

    bool operator==(const FileStamp &other) const;
    bool operator!=(const FileStamp &other) const { return !(*this == other); }
};
