#include "format/LineBuffer.h"
#include "format/RecordRewrite.h"
#include "TestMain.h"

#include "WalkedRecords.h"

#include <QRandomGenerator>
#include <QTest>

namespace
{

const std::array<QByteArray, 3> NewLines{"N", "d1", "d2"};

// Each line of a record as it lies in the file, line end included.
QByteArrayList rawLines(const QByteArray &bytes, const RecordRanges &record)
{
    QByteArrayList lines;
    for (const LineRange &line : record)
        lines.append(bytes.mid(line.start, line.end - line.start));
    return lines;
}

QByteArrayList texts(const QByteArray &bytes, const RecordRanges &record)
{
    QByteArrayList lines;
    for (const LineRange &line : record)
        lines.append(plainText(bytes, line));
    return lines;
}

CategoryRecord recordNumbered(const CategoryFile &file, qsizetype number)
{
    auto it = file.begin();
    while (it->number < number)
        ++it;
    return *it;
}

QList<QByteArray> randomTexts()
{
    QRandomGenerator random(1250);
    const char alphabet[] = {'\r', '\n', 'a', 'b', '\xB6'};
    QList<QByteArray> texts;
    for (int i = 0; i < 400; ++i) {
        QByteArray text(random.bounded(90), Qt::Uninitialized);
        for (char &c : text)
            c = alphabet[random.bounded(5)];
        texts.append(text);
    }
    return texts;
}

} // namespace

class TestRecordRewrite : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rewritesOnlyTheRecordsBytes_data();
    void rewritesOnlyTheRecordsBytes();
    void leavesEveryOtherRecordOnAnyLineEnds();
    void countsTheRewrittenLinesFromTheRecordAlone();
};

// The record rewritten is the one numbered; "A" and "C" stand around it.
void TestRecordRewrite::rewritesOnlyTheRecordsBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("record");
    QTest::addColumn<QByteArray>("replaced");
    QTest::addColumn<QByteArray>("removed");

    QTest::newRow("CR LF") << QByteArray("A\r\na\r\na\r\nB\r\nb\r\nb\r\nC\r\n") << 1
                           << QByteArray("A\r\na\r\na\r\nN\r\nd1\r\nd2\r\nC\r\n")
                           << QByteArray("A\r\na\r\na\r\nC\r\n");
    QTest::newRow("lone LF") << QByteArray("A\na\na\nB\nb\nb\nC\n") << 1
                             << QByteArray("A\na\na\nN\nd1\nd2\nC\n") << QByteArray("A\na\na\nC\n");
    // A's stray CRs join three of the line buffer's lines into one walk line.
    QTest::newRow("stray CRs") << QByteArray("A\r\nd\re\rB\r\na\r\nB\r\nb\rx\r\nb\r\nC\r\n") << 1
                               << QByteArray("A\r\nd\re\rB\r\na\r\nN\r\nd1\r\nd2\r\nC\r\n")
                               << QByteArray("A\r\nd\re\rB\r\na\r\nC\r\n");
    QTest::newRow("CR CR LF") << QByteArray("A\r\r\na\r\r\na\r\r\nB\r\r\nb\r\r\nb\r\r\nC\r\r\n") << 1
                              << QByteArray("A\r\r\na\r\r\na\r\r\nN\r\nd1\r\nd2\r\nC\r\r\n")
                              << QByteArray("A\r\r\na\r\r\na\r\r\nC\r\r\n");
    QTest::newRow("empty descriptions")
        << QByteArray("B\n\n\nC\n") << 0 << QByteArray("N\nd1\nd2\nC\n") << QByteArray("C\n");
    // Past the end of the file the line buffer's replace rule: one line added after a final line end.
    QTest::newRow("cut short after a final LF")
        << QByteArray("A\na\na\nB\n") << 1 << QByteArray("A\na\na\nN\nd1") << QByteArray("A\na\na\n");
    QTest::newRow("cut short after a final CR LF")
        << QByteArray("A\r\na\r\na\r\nB\r\nb\r\n") << 1 << QByteArray("A\r\na\r\na\r\nN\r\nd1\r\nd2")
        << QByteArray("A\r\na\r\na\r\n");
    QTest::newRow("cut short without a final line end")
        << QByteArray("A\na\na\nB\nb") << 1 << QByteArray("A\na\na\nN\nd1") << QByteArray("A\na\na\n");
    QTest::newRow("cut short by a final stray CR")
        << QByteArray("A\na\na\nB\nb\r") << 1 << QByteArray("A\na\na\nN\nd1") << QByteArray("A\na\na\n");
}

void TestRecordRewrite::rewritesOnlyTheRecordsBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, record);
    QFETCH(QByteArray, replaced);
    QFETCH(QByteArray, removed);
    const CategoryFile file(bytes);
    const CategoryRecord rewritten = recordNumbered(file, record);
    QCOMPARE(RecordRewrite::replaced(file, rewritten, NewLines).joined(), replaced);
    QCOMPARE(RecordRewrite::removed(file, rewritten).joined(), removed);
}

// Every record a walk takes, changed and removed in turn: the other records keep every byte, and the
// changed one reads back with its new lines as far as the end of the file lets it.
void TestRecordRewrite::leavesEveryOtherRecordOnAnyLineEnds()
{
    for (const QByteArray &bytes : randomTexts()) {
        const QList<RecordRanges> records = walkedRecords(bytes);
        const CategoryFile file(bytes);
        for (qsizetype k = 0; k < records.size(); ++k) {
            const CategoryRecord rewritten = recordNumbered(file, k);
            QList<QByteArrayList> others;
            for (qsizetype j = 0; j < records.size(); ++j) {
                if (j != k)
                    others.append(rawLines(bytes, records[j]));
            }

            const QByteArray removed = RecordRewrite::removed(file, rewritten).joined();
            QList<QByteArrayList> left;
            for (const RecordRanges &record : walkedRecords(removed))
                left.append(rawLines(removed, record));
            QCOMPARE(left, others);

            const QByteArray replaced = RecordRewrite::replaced(file, rewritten, NewLines).joined();
            const QList<RecordRanges> after = walkedRecords(replaced);
            QCOMPARE(after.size(), records.size());
            QByteArrayList expected;
            for (size_t i = 0; i < 3; ++i) {
                const bool inFile = records[k][i].start < bytes.size();
                const bool firstPastTheEnd = !inFile && (i == 0 || records[k][i - 1].start < bytes.size());
                expected.append(inFile || (firstPastTheEnd && bytes.endsWith('\n')) ? NewLines[i] : "");
            }
            QCOMPARE(texts(replaced, after[k]), expected);
            left.clear();
            for (qsizetype j = 0; j < after.size(); ++j) {
                if (j != k)
                    left.append(rawLines(replaced, after[j]));
            }
            QCOMPARE(left, others);
        }
    }
}

// The gauges take the line count of a rewritten file from the record's bytes; it must be what a
// line buffer counts in the whole file, whatever line ends meet at the record's edges.
void TestRecordRewrite::countsTheRewrittenLinesFromTheRecordAlone()
{
    QList<QByteArray> texts = randomTexts();
    texts << QByteArray("A\r\na\r\na\r") << QByteArray("A\na\r\na\n\rB\r") << QByteArray("A\nb\nc\nD");
    for (const QByteArray &bytes : texts) {
        const CategoryFile file(bytes);
        for (const CategoryRecord &record : file) {
            const RecordRewrite::Pieces removed = RecordRewrite::removed(file, record);
            QVERIFY2(RecordRewrite::bufferLines(file, removed) == LineBuffer::countLines({removed.joined()}),
                     bytes.toHex());
            const RecordRewrite::Pieces replaced = RecordRewrite::replaced(file, record, NewLines);
            QVERIFY2(RecordRewrite::bufferLines(file, replaced) == LineBuffer::countLines({replaced.joined()}),
                     bytes.toHex());
        }
    }
}

KWIB_TEST_GUILESS_MAIN(TestRecordRewrite)
#include "test_record_rewrite.moc"
