// Feeds arbitrary bytes to everything that reads or rewrites category files and checks that what
// comes back is consistent: no crash, no hang, no byte lost.
#include "storage/CategoryListing.h"
#include "storage/CategoryPaths.h"
#include "storage/KwibError.h"
#include "storage/LineBuffer.h"
#include "storage/LineEnds.h"
#include "storage/RecordFormat.h"
#include "storage/WalkedLines.h"
#include "storage/WalkReader.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace
{

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// In memory where the machine allows it: every save syncs its file to disk.
const QTemporaryDir &workDir()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/kwib-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/kwib-fuzz-XXXXXX"));
    return dir;
}

QString writeInput(const QByteArray &bytes)
{
    const QString path = workDir().path() + QStringLiteral("/input.kw");
    QFile f(path);
    require(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    require(f.write(bytes) == bytes.size());
    return path;
}

// The walk over the whole text in memory reads the lines the file reader reads, up to empty lines
// at the end, which read the same as the end itself.
void walkInMemory(const QByteArray &bytes, const QList<QByteArray> &read)
{
    const QByteArray walked = WalkedLines::withoutStrayCr(bytes);
    qsizetype index = 0;
    qsizetype start = 0;
    for (; start < walked.size(); start = WalkedLines::nextLine(walked, start), ++index)
        require(WalkedLines::line(walked, start) == (index < read.size() ? read[index] : QByteArray()));
    for (; index < read.size(); ++index)
        require(read[index].isEmpty());
}

// Counting in two pieces gives what counting the whole gives.
void countInPieces(const QByteArray &bytes)
{
    LineEndCounter whole;
    whole.add(bytes);
    const qsizetype cut = bytes.isEmpty() ? 0 : static_cast<unsigned char>(bytes[0]) % bytes.size();
    LineEndCounter pieces;
    pieces.add(QByteArrayView(bytes).first(cut));
    pieces.add(QByteArrayView(bytes).sliced(cut));
    require(pieces.bufferLines() == whole.bufferLines());
    require(pieces.counts().crLf == whole.counts().crLf);
    require(pieces.counts().lfBeforeLineEnd == whole.counts().lfBeforeLineEnd);
    require(whole.counts().lf == bytes.count('\n') && whole.counts().cr == bytes.count('\r'));
}

void walkAndSplit(const QString &path, const QByteArray &bytes)
{
    WalkReader reader(QFile::encodeName(path));
    qsizetype kept = 0;
    QList<QByteArray> read;
    while (!reader.atEnd()) {
        const QByteArrayView line = reader.readLine();
        read.append(line.toByteArray());
        require(!line.contains('\n') && !line.contains('\r'));
        kept += line.size();
        const Record::Split parts = Record::split(line);
        require(!parts.afterMarker.contains(Record::Marker));
        require(parts.beforeMarker.size() + parts.afterMarker.size() +
                    (line.contains(Record::Marker) ? 1 : 0) ==
                line.size());
        Record::readFlag(parts.afterMarker);
    }
    require(reader.readLine().isEmpty());
    require(kept == bytes.size() - bytes.count('\n') - bytes.count('\r'));
    walkInMemory(bytes, read);
}

QList<QByteArray> linesOf(const LineBuffer &buffer)
{
    QList<QByteArray> lines;
    for (qsizetype i = 0; i < buffer.count(); ++i)
        lines.append(buffer.line(i).toByteArray());
    return lines;
}

bool endsWithLineEnd(const QByteArray &text)
{
    return text.isEmpty() || text.endsWith('\n') || text.endsWith('\r');
}

// What an edit must leave: the other lines untouched and in place.
QList<QByteArray> expectedAfter(QList<QByteArray> lines, const QByteArray &textBefore, int op,
                                qsizetype index, const QByteArray &line)
{
    const qsizetype count = lines.size();
    switch (op) {
    case 0:
        lines.append(line);
        break;
    case 1:
        if (index < count)
            lines.removeAt(index);
        break;
    case 2:
        if (index < count)
            lines.remove(index, std::min<qsizetype>(3, count - index));
        break;
    default:
        if (index < count && line.isEmpty() && index == count - 1 && !endsWithLineEnd(textBefore))
            lines.removeLast(); // an empty last line that nothing ends is no line
        else if (index < count)
            lines[index] = line;
        else if (index == count && endsWithLineEnd(textBefore) && !line.isEmpty())
            lines.append(line);
        break;
    }
    return lines;
}

// The first bytes choose a few edits; the rest is the file.
void editAndSave(const QString &path, const uint8_t *data, size_t size)
{
    LineBuffer buffer;
    buffer.load(QFile::encodeName(path));
    require(LineBuffer::countFileLines(QFile::encodeName(path)) == buffer.count());
    const size_t edits = size > 0 ? data[0] % 8 : 0;
    for (size_t e = 0; e < edits && 2 + 2 * e < size; ++e) {
        const uint8_t op = data[1 + 2 * e];
        const qsizetype index = data[2 + 2 * e] % (buffer.count() + 3);
        QByteArray name(reinterpret_cast<const char *>(data), qsizetype(e));
        name.replace('\r', "").replace('\n', ""); // names come from one-line edits
        // Replacing also empties lines, as a description cleared in place would.
        const QByteArray line = op % 4 == 3 && (op & 4) ? QByteArray() : Record::nameLine(name, op & 1);
        const QList<QByteArray> expected = expectedAfter(linesOf(buffer), buffer.text(), op % 4, index, line);
        switch (op % 4) {
        case 0:
            buffer.append(line);
            break;
        case 1:
            buffer.remove(index);
            break;
        case 2:
            buffer.removeLines(index, 3);
            break;
        default:
            buffer.replace(index, line);
            break;
        }
        require(linesOf(buffer) == expected);
        LineBuffer reloaded;
        reloaded.setText(buffer.text());
        require(linesOf(reloaded) == expected);
    }
    const QString saved = workDir().path() + QStringLiteral("/saved.kw");
    buffer.save(QFile::encodeName(saved));
    LineBuffer loaded;
    loaded.load(saved);
    require(loaded.text() == buffer.text());
    require(linesOf(loaded) == linesOf(buffer));
}

void listNames(const QByteArray &bytes)
{
    if (bytes.size() > 64)
        return;
    const QString name = QString::fromUtf8(bytes);
    if (!CategoryPaths::isAcceptableName(name) || name.isEmpty())
        return;
    static const QString start = [] {
        const QString path = workDir().path() + QStringLiteral("/start");
        QDir().mkpath(path + QStringLiteral("/Kat"));
        return path;
    }();
    QFile f(CategoryPaths::categoryFile(start, name));
    if (!f.open(QIODevice::WriteOnly))
        return; // a name the file system itself refuses, such as one too long
    f.close();
    require(CategoryPaths::categoryExists(start, name));
    require(listCategoryNames(start).contains(name));
    require(f.remove());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const QString path = writeInput(bytes);
        walkAndSplit(path, bytes);
        countInPieces(bytes);
        editAndSave(path, data, size);
        listNames(bytes);
    } catch (const KwibError &) {
        std::abort(); // every file written above exists and is readable
    }
    return 0;
}
