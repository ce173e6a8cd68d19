/*
 * Checks findRecordHits and TextFinder::find against slower, plainer searches over random bytes.
 * One test builds a file of three-line records, finds the expected hits line by line, then scans
 * the same file in pieces of many sizes. The other compares find with a plain search of lowered
 * bytes. The seeds are fixed, so a failing round comes back on the next run.
 */
#include "format/LowerCase.h"
#include "format/TextFinder.h"
#include "search/RecordHits.h"
#include "TestMain.h"

#include <QRandomGenerator>
#include <QTest>

namespace
{

// Records of short lines made of few letters, so the text turns up often, at every offset, and
// sometimes in only one line of a record.
QByteArray randomRecords(QRandomGenerator &random, int records)
{
    const auto letters = [&random] {
        // The upper bound is exclusive, so a text has 1 to 6 letters and is never empty.
        QByteArray text(random.bounded(1, 7), Qt::Uninitialized);
        for (char &c : text)
            c = "abAB"[random.bounded(4)];
        return text;
    };
    QByteArray file;
    for (int record = 0; record < records; ++record) {
        // The marker is a literal of its own because a hex escape takes in every hex digit after
        // it, here the 0.
        file += "N" + QByteArray::number(record) + "\xB6" + "0\r\n";
        file += letters() + "\xB6" + letters() + "\r\n";
        file += letters() + "\xB6" + letters() + (random.bounded(2) ? "\r\n" : "\n");
    }
    return file;
}

// Each record's three lines tested one by one.
std::vector<RecordHit> hitsLineByLine(const QByteArray &file, const QByteArray &text, bool ignoreCase)
{
    std::vector<RecordHit> hits;
    qsizetype start = 0;
    for (qsizetype record = 0; start < file.size(); ++record) {
        const qsizetype nameStart = start;
        bool holds = false;
        for (int line = 0; line < 3 && start < file.size(); ++line) {
            // Every line must end in LF, as randomRecords ensures: a -1 here would send start back
            // to 0 and the loop would not end.
            const qsizetype lf = file.indexOf('\n', start);
            const QByteArray bytes = file.mid(start, lf - start);
            holds = holds || (ignoreCase ? LowerCase::lowered(bytes) : bytes).contains(text);
            // Moves on even after a match, so the next record starts in the right place. "N0", the
            // marker, "0" and CR LF are 6 bytes, so record 0's second line starts at 6.
            start = lf + 1;
        }
        if (holds)
            hits.push_back({nameStart, record});
    }
    return hits;
}

} // namespace

class TestRecordHits : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void findsEachRecordHoldingTheTextInAnyPieces_data();
    void findsEachRecordHoldingTheTextInAnyPieces();
    void findsTextInAnyCaseWhereTheLoweredBytesHoldIt();
};

void TestRecordHits::findsEachRecordHoldingTheTextInAnyPieces_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ignoreCase");
    QTest::newRow("one letter") << QByteArray("B") << false;
    QTest::newRow("letters matching case") << QByteArray("abBa") << false;
    // The text is already in small letters because hitsLineByLine lowers only the lines.
    QTest::newRow("letters ignoring case") << QByteArray("abba") << true;
    QTest::newRow("across the marker") << QByteArray("a\xB6"
                                                     "b")
                                       << false;
}

void TestRecordHits::findsEachRecordHoldingTheTextInAnyPieces()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ignoreCase);
    const TextFinder finder = ignoreCase ? TextFinder::ignoringCase(text) : TextFinder::matchingCase(text);
    QRandomGenerator random(99);
    for (int round = 0; round < 20; ++round) {
        const QByteArray file = randomRecords(random, 40);
        const std::vector<RecordHit> expected = hitsLineByLine(file, text, ignoreCase);
        // Small pieces cut through texts and line ends. The last, 65536, takes a file whole: 40
        // records of at most 37 bytes make 1480.
        for (const qsizetype piece : {1, 2, 3, 5, 8, 13, 64, 1 << 16}) {
            const RecordScan scan = findRecordHits(file, finder, piece);
            const std::vector<RecordHit> &hits = scan.hits;
            // QCOMPARE leaves the test on a mismatch, so the loop below cannot index past the end
            // of expected.
            QCOMPARE(hits.size(), expected.size());
            for (size_t i = 0; i < hits.size(); ++i) {
                QCOMPARE(hits[i].nameStart, expected[i].nameStart);
                QCOMPARE(hits[i].record, expected[i].record);
            }
            QCOMPARE(scan.lineEnds.counts().lf, file.count('\n'));
        }
    }
}

// Polish capitals and small letters, the item marker and a byte lowering leaves alone, at every
// offset and from every starting point.
void TestRecordHits::findsTextInAnyCaseWhereTheLoweredBytesHoldIt()
{
    const QByteArray letters = "aA\xB9\xA5\xB3\xA3\xB6\xD7";
    QRandomGenerator random(7);
    const auto randomBytes = [&](int size) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (char &c : bytes)
            c = letters[random.bounded(int(letters.size()))];
        return bytes;
    };
    for (int round = 0; round < 300; ++round) {
        // One to three bytes, never empty, and lowered first as the finder's text.
        const QByteArray text = LowerCase::lowered(randomBytes(random.bounded(1, 4)));
        const QByteArray haystack = randomBytes(random.bounded(0, 40));
        const QByteArray lowered = LowerCase::lowered(haystack);
        const TextFinder finder = TextFinder::ignoringCase(text);
        // Includes from equal to the size, where nothing is left to match and indexOf gives -1.
        // Offsets compare directly only while lowering keeps each byte in its place.
        for (qsizetype from = 0; from <= haystack.size(); ++from)
            QCOMPARE(finder.find(haystack, from), lowered.indexOf(text, from));
    }
}

KWIB_TEST_GUILESS_MAIN(TestRecordHits)
#include "test_record_hits.moc"
