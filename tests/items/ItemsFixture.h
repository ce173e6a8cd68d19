#pragma once

#include "core/ItemListPresenter.h"
#include "core/Session.h"
#include "items/ItemFields.h"

#include "FakePorts.h"
#include "TempStartDir.h"

#include <QByteArrayList>
#include <QStringList>

// What befalls the category file before a command runs: nothing, it is removed, or every write fails.
enum Fault { NoFault, Vanished, Unwritable };

// A start directory with the category "K" open in a session and its presenter, as a load left them.
struct ItemsFixture {
    TempStartDir dir;
    Session session{dir.nativePath()};
    ItemListPresenter presenter;
    FakePorts ports;

    // Writes the file (kwBytes notation) and shows entries written "name+" (checked) or "name-",
    // "|" standing for the marker; the gauge and count panel as a load of those entries sets them.
    void open(const QByteArray &file, const QByteArrayList &entries, const QByteArray &currentItem = {});
    // The same with the file's bytes as they are.
    void openBytes(const QByteArray &bytes, const QByteArrayList &entries,
                   const QByteArray &currentItem = {});
    QByteArray file() const { return dir.readCategory(QStringLiteral("K")); }
    QString path() const { return dir.categoryFile(QStringLiteral("K")); }
    // The list in the notation of open().
    QByteArrayList list() const;
    // Everything the main window shows that an item command may change.
    QStringList window() const;
};

// Three records as other editors write them, shown as A-, B+ and C-: A's first description holds a
// stray CR and ends in CR CR LF, its last in a lone LF; B's empty descriptions end in lone LFs; C
// lacks a final line end. The line buffer splits A into five lines.
namespace MixedLineEnds
{
const QByteArray A("A\xB6"
                   "0\r\na1\r\xB6"
                   "a2\r\r\na3\xB6"
                   "a4\n");
const QByteArray B("B\xB6-1\n\n\n");
const QByteArray C("C\xB6"
                   "0\r\nc1\xB6"
                   "c2\nc3\xB6"
                   "c4");
const QByteArrayList Entries{"A-", "B+", "C-"};
} // namespace MixedLineEnds

// "|" in a fixture text stands for the item marker.
QByteArray marked(QByteArray text);
ItemFields fields(const char *name, bool checked, QByteArrayList descriptions);

// While alive, no file of this process can grow: every save fails, for root as well.
class FileWritesFail
{
public:
    FileWritesFail();
    ~FileWritesFail();
    FileWritesFail(const FileWritesFail &) = delete;
    FileWritesFail &operator=(const FileWritesFail &) = delete;

private:
    unsigned long long m_softLimit;
    void (*m_oldHandler)(int);
};

Q_DECLARE_METATYPE(ItemFields)
