/*
 * Checks the line ranges that WalkRanges finds in raw bytes, once against a table of worked
 * offsets and once against the lines WalkReader reads from a file with the same bytes. A range
 * runs from start to textEnd for the text and on to end for the line end. Lone CRs stay inside the
 * range and are dropped only by text(). The random test feeds each range's end back in as the next
 * start.
 */
#include "disk/WalkReader.h"
#include "format/WalkRanges.h"
#include "TestMain.h"

#include "TempStartDir.h"

#include <QRandomGenerator>
#include <QTest>

namespace
{

QList<QByteArray> linesOfWalkReader(const QByteArray &bytes)
{
    TempStartDir dir;
    dir.writeFile(QStringLiteral("f"), bytes);
    WalkReader reader(dir.nativePath() + "/f");
    QList<QByteArray> lines;
    while (!reader.atEnd())
        lines.append(reader.readLine().toByteArray());
    return lines;
}

// Made mostly of line ends, so every pairing of CR and LF turns up.
QList<QByteArray> randomTexts()
{
    // A fixed seed gives the same texts on every run, so a failure can be repeated.
    QRandomGenerator random(41);
    const char alphabet[] = {'\r', '\n', 'a', '\xB6'};
    QList<QByteArray> texts{{}, "\r", "\n", "\r\n", "\n\r", "\r\r\n"};
    for (int i = 0; i < 300; ++i) {
        QByteArray text(random.bounded(60), Qt::Uninitialized);
        for (char &c : text)
            c = alphabet[random.bounded(4)];
        texts.append(text);
    }
    return texts;
}

} // namespace

// Lets the range be a column type for addColumn and QFETCH; it has to stand at global scope, ahead
// of their use.
Q_DECLARE_METATYPE(WalkLineRange)

class TestWalkRanges : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void findsTheLineAndItsEnd_data();
    void findsTheLineAndItsEnd();
    void coversTheFileAsTheWalkReaderReadsIt();
};

void TestWalkRanges::findsTheLineAndItsEnd_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("start");
    QTest::addColumn<WalkLineRange>("range");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("CR LF") << QByteArray("ab\r\ncd\r\n") << 4 << WalkLineRange{4, 6, 8} << QByteArray("cd");
    QTest::newRow("lone LF") << QByteArray("ab\ncd") << 0 << WalkLineRange{0, 2, 3} << QByteArray("ab");
    QTest::newRow("lone CRs stay in the text")
        << QByteArray("a\rb\rc\r\nd") << 0 << WalkLineRange{0, 5, 7} << QByteArray("abc");
    // Only the CR at 3 belongs to the LF at 4, so the text ends at 3 and its bytes are "ab\r",
    // from which text() drops the CR.
    QTest::newRow("CR CR LF: the first CR is text")
        << QByteArray("ab\r\r\n") << 0 << WalkLineRange{0, 3, 5} << QByteArray("ab");
    QTest::newRow("empty line") << QByteArray("a\n\r\nb") << 2 << WalkLineRange{2, 2, 4} << QByteArray();
    QTest::newRow("last line without a line end")
        << QByteArray("a\nbc") << 2 << WalkLineRange{2, 4, 4} << QByteArray("bc");
    QTest::newRow("last line ending in a lone CR")
        << QByteArray("a\nbc\r") << 2 << WalkLineRange{2, 5, 5} << QByteArray("bc");
    QTest::newRow("at the end") << QByteArray("a\n") << 2 << WalkLineRange{2, 2, 2} << QByteArray();
    // A start beyond the bytes is clamped to their size: 9 becomes 2, as an empty range.
    QTest::newRow("past the end") << QByteArray("a\n") << 9 << WalkLineRange{2, 2, 2} << QByteArray();
}

void TestWalkRanges::findsTheLineAndItsEnd()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, start);
    QFETCH(WalkLineRange, range);
    QFETCH(QByteArray, text);
    const WalkLineRange got = WalkRanges::lineAt(bytes, start);
    QCOMPARE(got.start, range.start);
    QCOMPARE(got.textEnd, range.textEnd);
    QCOMPARE(got.end, range.end);
    QByteArray scratch;
    QCOMPARE(WalkRanges::text(bytes, got, scratch).toByteArray(), text);
}

// Line after line from the start, the ranges follow one another without a gap, each line end is an
// LF or a CR LF, and the texts are the lines the walk reads.
void TestWalkRanges::coversTheFileAsTheWalkReaderReadsIt()
{
    for (const QByteArray &bytes : randomTexts()) {
        QList<QByteArray> texts;
        QByteArray scratch;
        for (qsizetype start = 0; start < bytes.size();) {
            const WalkLineRange line = WalkRanges::lineAt(bytes, start);
            QCOMPARE(line.start, start);
            QVERIFY(line.start <= line.textEnd && line.textEnd <= line.end);
            const QByteArray lineEnd = bytes.mid(line.textEnd, line.end - line.textEnd);
            // An empty line end passes only at the end of the bytes. As start lies before that, a
            // range that did not advance fails here instead of looping forever.
            QVERIFY2(lineEnd == "\n" || lineEnd == "\r\n" || (lineEnd.isEmpty() && line.end == bytes.size()),
                     bytes.toHex());
            texts.append(WalkRanges::text(bytes, line, scratch).toByteArray());
            start = line.end;
        }
        QCOMPARE(texts, linesOfWalkReader(bytes));
    }
}

KWIB_TEST_GUILESS_MAIN(TestWalkRanges)
#include "test_walk_ranges.moc"
