// Feeds arbitrary bytes to everything that reads or rewrites category files and checks that what
// comes back is consistent: no crash, no hang, no byte lost, no other record touched.
#include "disk/AtomicFile.h"
#include "disk/CategoryListing.h"
#include "disk/CategoryPaths.h"
#include "disk/InputFile.h"
#include "disk/KwibError.h"
#include "format/CategoryFile.h"
#include "format/FileNames.h"
#include "format/LineBuffer.h"
#include "format/LineEnds.h"
#include "format/RecordFormat.h"
#include "format/RecordRewrite.h"

#include "WalkedRecords.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <unistd.h>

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

// Every line of the walk, as the plain walk reads it.
QList<QByteArray> walkLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    for (qsizetype start = 0; start < bytes.size();) {
        const LineRange line = plainLineAt(bytes, start);
        require(line.start == start && start <= line.textEnd && line.textEnd <= line.end);
        lines.append(plainText(bytes, line));
        start = line.end;
    }
    return lines;
}

// The reader takes the records the plain walk takes, line for line and byte range for byte range,
// whether it counts the bytes itself or is given them counted in pieces.
void readRecords(const QByteArray &bytes)
{
    const QList<RecordRanges> expected = walkedRecords(bytes);
    const qsizetype cut = bytes.isEmpty() ? 0 : static_cast<unsigned char>(bytes.back()) % bytes.size();
    LineEndCounter pieces;
    pieces.add(QByteArrayView(bytes).first(cut));
    pieces.add(QByteArrayView(bytes).sliced(cut));
    const CategoryFile file(bytes);
    const CategoryFile counted(bytes, pieces);
    const CategoryFile reading = CategoryFile::forReading(bytes, pieces);
    require(file.recordCount() == expected.size() && counted.recordCount() == expected.size());
    require(reading.recordCount() == expected.size() && reading.walkEnd() == file.walkEnd());
    require(reading.text() == file.text() && reading.heldStrayCrs() == file.heldStrayCrs());
    require(file.walkEnd() == counted.walkEnd() && file.bufferLines() == counted.bufferLines());
    require(file.bufferLines() == LineBuffer::countLines({bytes}));
    require(file.heldStrayCrs() == (bytes.count('\r') != bytes.count("\r\n")));
    qsizetype number = 0;
    for (const CategoryRecord &record : file) {
        require(record.number == number && file.ranges(record) == expected[number]);
        for (size_t i = 0; i < 3; ++i) {
            const QByteArrayView line = record.lines[i];
            require(line == plainText(bytes, expected[number][i]));
            require(!line.contains('\n') && !line.contains('\r'));
        }
        require(!record.lines[0].isEmpty());
        const Record::Split parts = Record::split(record.lines[0]);
        require(!parts.afterMarker.contains(Record::Marker));
        require(record.name().size() + record.flag().size() +
                    (record.lines[0].contains(Record::Marker) ? 1 : 0) ==
                record.lines[0].size());
        Record::readFlag(record.flag());
        const std::optional<CategoryRecord> at = counted.recordAt(record.start, number);
        require(at && at->lines == record.lines);
        const std::optional<CategoryRecord> read = reading.recordAt(record.start, number);
        require(read && read->start == record.start);
        ++number;
    }
    require(number == expected.size() && !file.recordAt(file.walkEnd(), number));
}

// The first bytes choose a few appended lines; the rest is the file.
void appendAndSave(const QString &path, const uint8_t *data, size_t size)
{
    LineBuffer buffer;
    buffer.setText(readCategoryFile(QFile::encodeName(path)));
    require(LineBuffer::countLines({readCategoryFile(QFile::encodeName(path))}) == buffer.count());
    const size_t appends = size > 0 ? data[0] % 8 : 0;
    for (size_t e = 0; e < appends && 1 + e < size; ++e) {
        QByteArray name(reinterpret_cast<const char *>(data), qsizetype(e));
        name.replace('\r', "").replace('\n', ""); // names come from one-line edits
        const QByteArray line = Record::nameLine(name, data[1 + e] & 1);
        const QList<QByteArray> walked = walkLines(buffer.text());
        const qsizetype lines = buffer.count();
        buffer.append(line);
        // The walk reads the appended line alone after all it read before, and the buffer holds one
        // line more, as a fresh count of its text finds.
        require(walkLines(buffer.text()) == walked + QList<QByteArray>{line});
        require(buffer.count() == lines + 1);
        require(LineBuffer::countLines({buffer.text()}) == buffer.count());
    }
    const QString saved = workDir().path() + QStringLiteral("/saved.kw");
    writeWholeFile(QFile::encodeName(saved), buffer.text());
    LineBuffer loaded;
    loaded.setText(readCategoryFile(QFile::encodeName(saved)));
    require(loaded.text() == buffer.text());
    require(loaded.count() == buffer.count());
}

// Every record but the one skipped, each line as it lies in the file with its line end.
QList<QByteArray> otherRecords(const QByteArray &bytes, const QList<RecordRanges> &records, qsizetype skipped)
{
    QList<QByteArray> lines;
    for (qsizetype j = 0; j < records.size(); ++j) {
        for (const LineRange &line : records[j]) {
            if (j != skipped)
                lines.append(bytes.mid(line.start, line.end - line.start));
        }
    }
    return lines;
}

// A text of the input's own bytes as the item dialogs give it: one line, no CR or LF.
QByteArray oneLineText(const QByteArray &bytes, qsizetype from, qsizetype length)
{
    return bytes.mid(from, length).replace('\r', "").replace('\n', "");
}

// One record the walk shows, picked by two of the input's bytes, is changed and, separately, deleted
// as the item commands do it. When its name line names an item, the commands' lookup finds the
// first record of that name, and that one is rewritten.
void rewriteOneRecord(const QByteArray &bytes)
{
    const QList<RecordRanges> records = walkedRecords(bytes);
    if (records.isEmpty())
        return;
    const CategoryFile file(bytes);
    const auto byteAt = [&](qsizetype i) { return qsizetype(static_cast<unsigned char>(bytes[i])); };
    const qsizetype size = bytes.size();
    qsizetype k = (byteAt(size - 1) * 256 + byteAt(size / 2)) % records.size();
    const QByteArray nameLine = plainText(bytes, records[k][0]);
    const QByteArrayView name = Record::split(nameLine).beforeMarker;
    if (Record::isNameLineOf(nameLine, name)) {
        qsizetype first = 0;
        while (!Record::isNameLineOf(plainText(bytes, records[first][0]), name))
            ++first;
        const std::optional<CategoryRecord> found = file.recordOfItem(name);
        require(found && found->number == first && file.ranges(*found) == records[first]);
        k = first;
    }
    const RecordRanges &record = records[k];
    auto rewritten = file.begin();
    while (rewritten->number < k)
        ++rewritten;
    const QList<QByteArray> others = otherRecords(bytes, records, k);
    const QByteArray prefix = bytes.first(record[0].start);
    const QByteArray suffix = bytes.sliced(record[2].end);

    const QByteArray removed = RecordRewrite::removed(file, *rewritten).joined();
    require(removed == prefix + suffix);
    const QList<RecordRanges> left = walkedRecords(removed);
    require(otherRecords(removed, left, -1) == others);

    const qsizetype third = size / 3;
    const std::array<QByteArray, 3> lines{
        Record::nameLine(Record::withPlaceholder(oneLineText(bytes, 0, 9)), byteAt(0) & 1),
        Record::descriptionLine(oneLineText(bytes, third, 7), oneLineText(bytes, third + 7, 5)),
        Record::descriptionLine(oneLineText(bytes, 2 * third, 3), {})};
    const QByteArray replaced = RecordRewrite::replaced(file, *rewritten, lines).joined();
    require(replaced.startsWith(prefix) && replaced.endsWith(suffix));
    const QList<RecordRanges> after = walkedRecords(replaced);
    require(after.size() == records.size());
    require(otherRecords(replaced, after, k) == others);
    // Past the end of the file only the first missing line is added, and only after a final LF.
    for (size_t i = 0; i < 3; ++i) {
        const bool inFile = record[i].start < size;
        const bool firstMissing = !inFile && (i == 0 || record[i - 1].start < size);
        const QByteArray expected =
            inFile || (firstMissing && bytes.endsWith('\n')) ? lines[i] : QByteArray();
        require(plainText(replaced, after[k][i]) == expected);
    }
}

// Any bytes the file system takes as a name, UTF-8 or not, are listed as they are, and the name the
// list shows is taken.
void listNames(const QByteArray &bytes)
{
    if (bytes.size() > 64 || bytes.isEmpty() || bytes.contains('/') || bytes.contains('\0') || bytes == "." ||
        bytes == "..")
        return;
    static const QByteArray start = [] {
        const QString path = workDir().path() + QStringLiteral("/start");
        QDir().mkpath(path + QStringLiteral("/Kat"));
        return QFile::encodeName(path);
    }();
    const QByteArray fileName = bytes + FileNames::CategoryExtension;
    const QByteArray path = CategoryPaths::directory(start) + '/' + fileName;
    const int fd = ::open(path.constData(), O_CREAT | O_EXCL | O_WRONLY, 0600);
    if (fd < 0)
        return; // a name the file system itself refuses
    ::close(fd);
    const std::vector<QByteArray> listed = listCategoryFiles(start);
    require(listed.size() == 1 && listed.front() == fileName);
    require(CategoryPaths::nameTaken(start, FileNames::categoryName(fileName)));
    require(::unlink(path.constData()) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const QString path = writeInput(bytes);
        readRecords(bytes);
        countInPieces(bytes);
        appendAndSave(path, data, size);
        rewriteOneRecord(bytes);
        listNames(bytes);
    } catch (const KwibError &) {
        std::abort(); // every file written above exists and is readable
    }
    return 0;
}
