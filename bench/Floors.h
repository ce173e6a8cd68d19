#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

class SortedListModel;

// The least work each operation needs, written plainly with nothing of the commands: what any
// program showing these files must spend. Each returns what it found so the caller can check that
// the work was really done.
namespace Floors
{

// The names of a file and their sorted order.
struct SortedNames {
    QByteArray bytes;
    std::vector<QByteArrayView> names;
    std::vector<quint32> order;
};
// Reads the file once, keeps where its names lie, builds their collation keys into one block and
// sorts their numbers by them.
SortedNames sortNames(const QString &path);
// The same, returning the number of names sorted.
qsizetype open(const QString &path);
// Reads the file whole. Returns its size in bytes.
qsizetype read(const QString &path);
// Reads up to the last record and splits its name line. Returns the name.
QByteArray lastRecordName(const QString &path);
// Reads the file, lowers it when asked and counts the places holding text.
qsizetype search(const QString &path, const QByteArray &text, bool lowerFirst);
// Reads the file and writes it, with edit applied, through a temporary file renamed over target.
void rewrite(const QString &path, const QString &target, QByteArray (*edit)(QByteArray));
// The names the list shows, in its order, written as UTF-8 lines.
void exportNames(const SortedListModel &list, const QString &target);
// Reads the file once, composes a line of each record with every option on into one block of UTF-8,
// makes the first bytes of each line's collation key into another beside its number and sorts them,
// making whole keys only for lines whose first bytes agree, then writes the lines numbered in that
// order a piece at a time through a temporary file. Returns the number of lines.
qsizetype formattedExport(const QString &path, const QString &target);

} // namespace Floors
