/*
 * Checks how CategoryFile turns the bytes of a category file into three-line records. Tables of
 * small inputs fix the lines, the walk's end, the line count, the split at the marker, the byte
 * ranges and the lookups by name; random texts are then held against walkedRecords(). The
 * constructor leaves the caller's bytes as they are, while forReading() takes an array over and
 * drops stray CRs inside it, and both must give the same records. Two kinds of offset occur:
 * walkEnd() and a record's start count the text without stray CRs, ranges() counts the bytes as
 * given.
 */
#include "format/CategoryFile.h"
#include "TestMain.h"

#include "RandomTexts.h"
#include "WalkedRecords.h"

#include <QTest>

namespace
{

// Copies the line views of each record into byte arrays, so that a whole file compares with a
// table's nested list in one QCOMPARE. The copy takes however many lines a record has, so a wrong
// count shows up as a difference too.
QList<QByteArrayList> recordsOf(const CategoryFile &file)
{
    QList<QByteArrayList> records;
    for (const CategoryRecord &record : file) {
        QByteArrayList lines;
        for (const QByteArrayView line : record.lines)
            lines.append(line.toByteArray());
        records.append(lines);
    }
    return records;
}

} // namespace

// QTest::addColumn() accepts only types known to the meta-type system, and RecordRanges is a
// column of the ranges table.
Q_DECLARE_METATYPE(RecordRanges)

class TestCategoryFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls the slot ending in _data first and then runs its namesake once for each row.
    // The column names and types set there must match the QFETCH lines of the test.
    void readsTheRecordsAsTheWalkDoes_data();
    void readsTheRecordsAsTheWalkDoes();
    void splitsEachLineAtItsLastMarker_data();
    void splitsEachLineAtItsLastMarker();
    void rangesLieInTheFilesOwnBytes_data();
    void rangesLieInTheFilesOwnBytes();
    void agreesWithThePlainWalkOnAnyBytes();
    void findsTheRecordOfAnItem_data();
    void findsTheRecordOfAnItem();
    void readsALongLine();
};

void TestCategoryFile::readsTheRecordsAsTheWalkDoes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QByteArrayList>>("records");
    // The walk's end is an offset into the text left once stray CRs are gone, so it can be smaller
    // than the same place in the given bytes.
    QTest::addColumn<qsizetype>("walkEnd");
    // This counts line ends the way the line buffer does, over the whole input and not just the
    // walked part. It therefore differs from three times the number of records when the walk stops
    // early or a lone CR occurs.
    QTest::addColumn<qsizetype>("bufferLines");
    QTest::addColumn<bool>("copied");
    QTest::newRow("zero bytes") << QByteArray() << QList<QByteArrayList>{} << qsizetype(0) << qsizetype(0)
                                << false;
    // The first record takes 5 + 5 + 5 bytes and the second 6 + 5 + 5, line ends included, which
    // makes 31.
    QTest::newRow("CR LF") << QByteArray("A|0\r\na|b\r\nc|d\r\nB|-1\r\ne|f\r\ng|h\r\n")
                           << QList<QByteArrayList>{{"A|0", "a|b", "c|d"}, {"B|-1", "e|f", "g|h"}}
                           << qsizetype(31) << qsizetype(6) << false;
    QTest::newRow("lone LF") << QByteArray("A\nb\nc\nD\ne\nf\n")
                             << QList<QByteArrayList>{{"A", "b", "c"}, {"D", "e", "f"}} << qsizetype(12)
                             << qsizetype(6) << false;
    QTest::newRow("no final line end") << QByteArray("A\r\nb\r\nc") << QList<QByteArrayList>{{"A", "b", "c"}}
                                       << qsizetype(7) << qsizetype(3) << false;
    // A record needs only its name line: the two lines missing after D read as empty. D counts as
    // a fourth buffer line although nothing ends it.
    QTest::newRow("record cut short by the end")
        << QByteArray("A\nb\nc\nD") << QList<QByteArrayList>{{"A", "b", "c"}, {"D", "", ""}} << qsizetype(7)
        << qsizetype(4) << false;
    // The third line is read as empty at offset 6, but it adds no buffer line, since no byte
    // follows the last line end.
    QTest::newRow("cut short after a line end")
        << QByteArray("A\r\nb\r\n") << QList<QByteArrayList>{{"A", "b", ""}} << qsizetype(6) << qsizetype(2)
        << false;
    // An empty line where a name is expected ends the walk, here before the first record, so the
    // walk's end is 0 while the buffer still counts 4 lines.
    QTest::newRow("empty first line") << QByteArray("\r\nA\r\nb\r\nc\r\n") << QList<QByteArrayList>{}
                                      << qsizetype(0) << qsizetype(4) << false;
    // Only the name line can stop the walk. The two empty lines belong to record A, which ends at
    // 2 + 1 + 2 = 5, and D follows for 6 more bytes.
    QTest::newRow("empty description lines go on")
        << QByteArray("A\n\n\r\nD\ne\nf\n") << QList<QByteArrayList>{{"A", "", ""}, {"D", "e", "f"}}
        << qsizetype(11) << qsizetype(6) << false;
    // The walk's end is 6, in front of the empty line, so neither that line nor E and f are part
    // of the walk.
    QTest::newRow("empty name line stops")
        << QByteArray("A\nb\nc\n\r\nE\nf\n") << QList<QByteArrayList>{{"A", "b", "c"}} << qsizetype(6)
        << qsizetype(6) << false;
    // The walk drops a lone CR; the line buffer ends a line at it. Positions count the bytes left.
    QTest::newRow("stray CRs dropped")
        << QByteArray("A\rB\r\nb\r\rc\nd\r") << QList<QByteArrayList>{{"AB", "bc", "d"}} << qsizetype(8)
        << qsizetype(6) << true;
    // With the CR gone, E directly follows the line end of c and starts a record. The buffer sees
    // one more line, the empty one that the CR ends: 7 lines against the 6 walked.
    QTest::newRow("a lone CR is no empty line")
        << QByteArray("A\nb\nc\n\rE\nf\ng\n") << QList<QByteArrayList>{{"A", "b", "c"}, {"E", "f", "g"}}
        << qsizetype(12) << qsizetype(7) << true;
    // Only the CR right before the LF belongs to the line end. Dropping the other leaves 7 of 8
    // bytes, while the buffer counts four lines: ab, an empty one, c and d.
    QTest::newRow("CR CR LF: the first CR is dropped")
        << QByteArray("ab\r\r\nc\nd") << QList<QByteArrayList>{{"ab", "c", "d"}} << qsizetype(7)
        << qsizetype(4) << true;
    QTest::newRow("LF CR is two buffer lines")
        << QByteArray("A\n\rB\nc") << QList<QByteArrayList>{{"A", "B", "c"}} << qsizetype(5) << qsizetype(4)
        << true;
    // The length is given because a QByteArray built from a bare literal would stop at the NUL.
    QTest::newRow("NUL kept") << QByteArray("a\0b\n", 4)
                              << QList<QByteArrayList>{{QByteArray("a\0b", 3), "", ""}} << qsizetype(4)
                              << qsizetype(1) << false;
}

void TestCategoryFile::readsTheRecordsAsTheWalkDoes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QByteArrayList>, records);
    QFETCH(qsizetype, walkEnd);
    QFETCH(qsizetype, bufferLines);
    QFETCH(bool, copied);
    const CategoryFile file(bytes);
    QCOMPARE(recordsOf(file), records);
    QCOMPARE(file.recordCount(), records.size());
    QCOMPARE(file.walkEnd(), walkEnd);
    QCOMPARE(file.bufferLines(), bufferLines);
    QCOMPARE(file.bytes(), bytes);
    // Only a file holding stray CRs is copied; the others are read where they lie.
    QCOMPARE(file.heldStrayCrs(), copied);
    // Equal addresses show that text() shares the caller's block; a different address shows that a
    // copy was made.
    QCOMPARE(file.text().constData() != bytes.constData(), copied);
    // When there are as many CRs as CR LF pairs, each CR left stands right before an LF.
    QVERIFY(!file.text().contains("\r\r") && file.text().count('\r') == file.text().count("\r\n"));

    // Built for reading, the file is held once: its stray CRs go where the bytes lie.
    QByteArray owned = bytes;
    // Without its own block, the array would share that of bytes, and dropping CRs in it would
    // first have to make a copy, so the address check below would fail.
    owned.detach();
    // The address is taken before the move, because owned must not be relied on afterwards.
    const char *block = owned.constData();
    const CategoryFile reading = CategoryFile::forReading(std::move(owned));
    QCOMPARE(recordsOf(reading), records);
    QCOMPARE(reading.walkEnd(), walkEnd);
    QCOMPARE(reading.bufferLines(), bufferLines);
    QCOMPARE(reading.heldStrayCrs(), copied);
    QCOMPARE(reading.text(), file.text());
    // An empty array holds no bytes whose place could be compared.
    if (!bytes.isEmpty())
        QCOMPARE(reading.text().constData(), block);
    // After forReading() both accessors give the same block, so bytes() no longer returns the
    // stray CRs that the file came with.
    QCOMPARE(reading.bytes().constData(), reading.text().constData());
}

void TestCategoryFile::splitsEachLineAtItsLastMarker_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("flag");
    // Four texts in file order: the part before and the part after the marker, for the second line
    // and then for the third.
    QTest::addColumn<QByteArrayList>("descriptions");
    // The literals are broken after 0xB6 where a hexadecimal digit follows, because the escape
    // would otherwise swallow it: the d here would become part of the number.
    QTest::newRow("one marker each") << QByteArray("Mapa\xB6-1\r\na\xB6 b\r\n \xB6"
                                                   "d\r\n")
                                     << QByteArray("Mapa") << QByteArray("-1")
                                     << QByteArrayList{"a", " b", " ", "d"};
    // The last marker splits and earlier ones stay in the text: the name line gives a¶b and 0, the
    // second line c¶ and d, the third ¶e and an empty text.
    QTest::newRow("several markers") << QByteArray("a\xB6"
                                                   "b\xB6"
                                                   "0\nc\xB6\xB6"
                                                   "d\n\xB6"
                                                   "e\xB6")
                                     << QByteArray("a\xB6"
                                                   "b")
                                     << QByteArray("0")
                                     << QByteArrayList{"c\xB6", "d",
                                                       "\xB6"
                                                       "e",
                                                       ""};
    // With no marker the whole line is the first part and the second is empty, so the name is
    // still found and the flag reads as empty.
    QTest::newRow("no marker") << QByteArray("Mapa\nopis\n\n") << QByteArray("Mapa") << QByteArray()
                               << QByteArrayList{"opis", "", "", ""};
    // The name line is split after its stray CRs are gone, so they end up neither in the name nor
    // in the flag. The two missing lines give four empty texts.
    QTest::newRow("a stray CR beside a marker")
        << QByteArray("A\r\xB6\r"
                      "0\r\n")
        << QByteArray("A") << QByteArray("0") << QByteArrayList{"", "", "", ""};
}

void TestCategoryFile::splitsEachLineAtItsLastMarker()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, flag);
    QFETCH(QByteArrayList, descriptions);
    const CategoryFile file(bytes);
    // Each row holds exactly one record, which makes it valid to dereference begin() below.
    QCOMPARE(file.recordCount(), 1);
    const CategoryRecord record = *file.begin();
    QCOMPARE(record.name().toByteArray(), name);
    QCOMPARE(record.flag().toByteArray(), flag);
    QByteArrayList got;
    for (const QByteArrayView description : record.descriptions())
        got.append(description.toByteArray());
    QCOMPARE(got, descriptions);
}

void TestCategoryFile::rangesLieInTheFilesOwnBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("record");
    // Each line has three offsets: where it starts, where its text ends, and where the next line
    // starts, past the line end.
    QTest::addColumn<RecordRanges>("ranges");
    // The first record fills bytes 0 to 8, so D starts at 9, its text ends at 10 and its CR LF
    // ends at 12. Each end is the next start.
    QTest::newRow("CR LF") << QByteArray("A\r\nb\r\nc\r\nD\r\ne\r\nf\r\n") << 1
                           << RecordRanges{{{9, 10, 12}, {12, 13, 15}, {15, 16, 18}}};
    // The last line has no line end, so its textEnd and end are both 5, the size of the input.
    QTest::newRow("lone LF, no final line end")
        << QByteArray("A\nb\nc") << 0 << RecordRanges{{{0, 1, 2}, {2, 3, 4}, {4, 5, 5}}};
    // The record starts at 13 in the given bytes, though at 10 in the text without the three stray
    // CRs before it. In the line of f, byte 16 is a stray CR and counts as text; the line end
    // proper is bytes 17 and 18.
    QTest::newRow("stray CRs stay in the text, before the record too")
        << QByteArray("A\r\nb\r\rc\nd\rD\r\ne\nf\r\r\n") << 1
        << RecordRanges{{{13, 14, 15}, {15, 17, 19}, {19, 19, 19}}};
    // A CR with no LF after it ends no line, even as the last byte, so the text of the second line
    // runs to 5.
    QTest::newRow("a last lone CR is text")
        << QByteArray("A\nbc\r") << 0 << RecordRanges{{{0, 1, 2}, {2, 5, 5}, {5, 5, 5}}};
    QTest::newRow("lines past the end lie at the end")
        << QByteArray("A\n") << 0 << RecordRanges{{{0, 1, 2}, {2, 2, 2}, {2, 2, 2}}};
}

void TestCategoryFile::rangesLieInTheFilesOwnBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, record);
    QFETCH(RecordRanges, ranges);
    const CategoryFile file(bytes);
    auto it = file.begin();
    // Record numbers in the table count from 0, so row value 1 takes a single step.
    for (int i = 0; i < record; ++i)
        ++it;
    const RecordRanges got = file.ranges(*it);
    for (size_t i = 0; i < 3; ++i) {
        QCOMPARE(got[i].start, ranges[i].start);
        QCOMPARE(got[i].textEnd, ranges[i].textEnd);
        QCOMPARE(got[i].end, ranges[i].end);
    }
}

// Every record, its lines, their ranges and where the walk ends are what the plain walk finds, and
// a scan that knows where a record's name line starts gets the same record there.
void TestCategoryFile::agreesWithThePlainWalkOnAnyBytes()
{
    for (const QByteArray &bytes : randomLineEndTexts(41)) {
        const CategoryFile file(bytes);
        const QList<RecordRanges> expected = walkedRecords(bytes);
        QCOMPARE(file.recordCount(), expected.size());
        // Counts along with the loop, to show that records are numbered from 0 without gaps and
        // that the loop yields as many as recordCount() says.
        qsizetype number = 0;
        for (const CategoryRecord &record : file) {
            QCOMPARE(record.number, number);
            // The message gives the input in hexadecimal, since the CRs and LFs that matter would
            // not be readable in a log.
            QVERIFY2(file.ranges(record) == expected[number], bytes.toHex());
            for (size_t i = 0; i < 3; ++i)
                QCOMPARE(record.lines[i].toByteArray(), plainText(bytes, expected[number][i]));
            const std::optional<CategoryRecord> at = file.recordAt(record.start, record.number);
            QVERIFY(at && at->lines == record.lines);
            ++number;
        }
        QCOMPARE(number, expected.size());
        // The place where the walk stopped must yield no record, whether an empty name line or the
        // end of the text is there.
        QVERIFY(!file.recordAt(file.walkEnd(), number));
        // The walk ends where its last record ends, counted in the bytes left without stray CRs.
        const QByteArray walked = bytes.first(expected.isEmpty() ? 0 : expected.back()[2].end);
        // Taking away all CRs and adding back those of the CR LF pairs removes just the stray
        // ones. For 12 bytes with 5 CRs and one CR LF, that gives 12 - 5 + 1 = 8.
        QCOMPARE(file.walkEnd(), walked.size() - walked.count('\r') + walked.count("\r\n"));
        LineEndCounter counter;
        counter.add(bytes);
        QCOMPARE(file.bufferLines(), counter.bufferLines());

        // Built for reading, with the counts a scan made, and handed over: the records read the same.
        CategoryFile reading = CategoryFile::forReading(bytes, counter);
        // The text is taken before the counts and records are checked, so these must still work
        // after the hand-over. The variable taken stays in scope until the loop below is done.
        const QByteArray taken = reading.takeText();
        QCOMPARE(taken, file.text());
        QCOMPARE(reading.recordCount(), file.recordCount());
        QCOMPARE(reading.walkEnd(), file.walkEnd());
        QCOMPARE(reading.bufferLines(), file.bufferLines());
        for (const CategoryRecord &record : reading) {
            // A start found in one file can be looked up in the other because both hold the same
            // text without stray CRs.
            const std::optional<CategoryRecord> same = file.recordAt(record.start, record.number);
            QVERIFY(same);
            for (size_t i = 0; i < 3; ++i)
                QCOMPARE(record.lines[i].toByteArray(), same->lines[i].toByteArray());
        }
    }
}

// The change and delete commands take an item's record by its whole name line within the walk; the
// details take the first record of the name whatever its flag, reading on past the walk's end.
void TestCategoryFile::findsTheRecordOfAnItem_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("name");
    // The number of the record that recordOfItem() must find, counted from 0, or -1 for none; the
    // next column is the same for firstRecordNamed().
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("named");
    QTest::newRow("the first of its name")
        << QByteArray("A|0\na|b\nc|d\nA|-1\ne|f\ng|h\n") << QByteArray("A") << 0 << 0;
    // The line B|0 is the second line of record A, so it is skipped, and the name line B|-1 of
    // record 1 is found.
    QTest::newRow("never a description line that reads as a name line")
        << QByteArray("A|0\nB|0\nc|d\nB|-1\ne|f\ng|h\n") << QByteArray("B") << 1 << 1;
    // Only the flags 0 and -1 make a name line that of an item. The flag 1 fails this, so the two
    // lookups differ: record 1 against record 0.
    QTest::newRow("a name line with another flag is not the item")
        << QByteArray("A|1\na|b\nc|d\nA|0\ne|f\ng|h\n") << QByteArray("A") << 1 << 0;
    QTest::newRow("a name line without a marker") << QByteArray("A\na|b\nc|d\n") << QByteArray("A") << -1 << 0;
    QTest::newRow("a prefix is not the item") << QByteArray("AB|0\na|b\nc|d\n") << QByteArray("A") << -1 << -1;
    QTest::newRow("stray CRs are dropped first")
        << QByteArray("A\r|\r0\r\na|b\r\nc|d\r\n") << QByteArray("A") << 0 << 0;
    // The empty line ends the walk after record 0, so the item is not found. Reading on, the empty
    // line, x|y and z|w form record 1, and B is the name line of record 2.
    QTest::newRow("past the walk's end")
        << QByteArray("A|0\na|b\nc|d\n\nx|y\nz|w\nB|0\na|b\nc|d\n") << QByteArray("B") << -1 << 2;
}

void TestCategoryFile::findsTheRecordOfAnItem()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, name);
    QFETCH(int, record);
    QFETCH(int, named);
    // The tables write the marker as a plain | for legibility. replace() changes bytes itself, so
    // the second lookup below sees the real marker as well.
    const CategoryFile file(bytes.replace('|', '\xB6'));
    const std::optional<CategoryRecord> found = file.recordOfItem(name);
    QCOMPARE(found ? int(found->number) : -1, record);
    if (found)
        QCOMPARE(found->name().toByteArray(), name);
    const std::optional<CategoryRecord> first = CategoryFile::forReading(bytes).firstRecordNamed(name);
    QCOMPARE(first ? int(first->number) : -1, named);
    if (first)
        QCOMPARE(first->name().toByteArray(), name);
}

void TestCategoryFile::readsALongLine()
{
    // The line is 3145735 bytes long, and its one stray CR must vanish, leaving 3145734. The CR LF
    // added after it is the first real line end.
    QByteArray longLine(3 * 1024 * 1024 + 7, 'x');
    longLine[100000] = '\r';
    const CategoryFile file(longLine + "\r\nend");
    QCOMPARE(file.recordCount(), 1);
    const CategoryRecord record = *file.begin();
    QCOMPARE(record.lines[0].size(), longLine.size() - 1);
    QVERIFY(!record.lines[0].contains('\r'));
    QCOMPARE(record.lines[1].toByteArray(), QByteArray("end"));
}

// The moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file.
KWIB_TEST_GUILESS_MAIN(TestCategoryFile)
#include "test_category_file.moc"
