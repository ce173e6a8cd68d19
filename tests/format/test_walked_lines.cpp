/*
 * Checks WalkedLines, which works on text in memory once withoutStrayCr has dropped the lone CRs.
 * One test steps through random texts line by line and compares the result with what WalkReader
 * reads from a file holding the untouched text. The other checks where walkStop ends a walk over
 * records of three lines and how many records it counts up to there. Its offsets and the line end
 * counts it is given both refer to the text without lone CRs.
 */
#include "disk/WalkReader.h"
#include "format/LineEnds.h"
#include "format/WalkedLines.h"

#include "TempStartDir.h"

#include <QRandomGenerator>
#include <QtTest>

namespace
{

// Texts made mostly of line ends, so every pairing turns up.
QList<QByteArray> randomTexts()
{
    QRandomGenerator random(20261216);
    const char alphabet[] = {'\r', '\n', 'a', '\xB6'};
    QList<QByteArray> texts{{}, "\r", "\n", "\r\n", "\n\r", "\n\n"};
    for (int i = 0; i < 400; ++i) {
        const int size = i < 380 ? random.bounded(80) : random.bounded(5000, 12000);
        QByteArray text(size, Qt::Uninitialized);
        for (char &c : text)
            c = alphabet[random.bounded(4)];
        texts.append(text);
    }
    return texts;
}

QList<QByteArray> linesOfWalkReader(const QByteArray &text)
{
    TempStartDir dir;
    dir.writeFile(QStringLiteral("f"), text);
    WalkReader reader(QFile::encodeName(dir.path() + QStringLiteral("/f")));
    QList<QByteArray> lines;
    while (!reader.atEnd())
        lines.append(reader.readLine().toByteArray());
    return lines;
}

// Past the end every line reads empty, so empty lines at the end are as good as none.
QList<QByteArray> withoutEmptyTail(QList<QByteArray> lines)
{
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

LineEndCounts counted(QByteArrayView text)
{
    LineEndCounter counter;
    counter.add(text);
    return counter.counts();
}

} // namespace

class TestWalkedLines : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void splitsAsTheWalkReaderDoes();
    void stopsAtTheFirstEmptyNameLine_data();
    void stopsAtTheFirstEmptyNameLine();
};

void TestWalkedLines::splitsAsTheWalkReaderDoes()
{
    for (const QByteArray &text : randomTexts()) {
        const QList<QByteArray> expected = linesOfWalkReader(text);
        const QByteArray walked = WalkedLines::withoutStrayCr(text);
        QVERIFY(!WalkedLines::holdsStrayCr(counted(walked)));
        QList<QByteArray> lines;
        for (qsizetype start = 0; start < walked.size(); start = WalkedLines::nextLine(walked, start)) {
            // A line's first byte must map back to itself, even when the line is empty and that
            // byte is its line end.
            QCOMPARE(WalkedLines::lineStart(walked, start), start);
            const QByteArrayView line = WalkedLines::line(walked, start);
            // Every byte of a line is found to lie in it.
            if (!line.isEmpty())
                QCOMPARE(WalkedLines::lineStart(walked, start + line.size() - 1), start);
            lines.append(line.toByteArray());
        }
        // "\n\r" shows why the tails are cut: without its lone CR it is one empty line here, while
        // the reader may also return the CR as a second, empty line.
        QCOMPARE(withoutEmptyTail(lines), withoutEmptyTail(expected));
        QVERIFY(WalkedLines::line(walked, walked.size()).isEmpty());
    }
}

void TestWalkedLines::stopsAtTheFirstEmptyNameLine_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qsizetype>("position");
    QTest::addColumn<qsizetype>("records");
    QTest::newRow("zero bytes") << QByteArray() << qsizetype(0) << qsizetype(0);
    QTest::newRow("empty first line") << QByteArray("\r\nA\r\n") << qsizetype(0) << qsizetype(0);
    QTest::newRow("whole records") << QByteArray("A\nb\nc\nD\ne\nf\n") << qsizetype(12) << qsizetype(2);
    // D has no description lines, yet counts as a record: the walk stops at the end, 7, with 2
    // before it.
    QTest::newRow("record cut short") << QByteArray("A\nb\nc\nD") << qsizetype(7) << qsizetype(2);
    // Only the first line of three can stop the walk, so the two empty lines after A are passed
    // and D at 5 starts the second record.
    QTest::newRow("empty description lines go on")
        << QByteArray("A\n\n\r\nD\ne\nf\n") << qsizetype(11) << qsizetype(2);
    QTest::newRow("empty name line stops")
        << QByteArray("A\nb\nc\n\r\nE\nf\n") << qsizetype(6) << qsizetype(1);
    // Positions count the bytes that are left once lone CRs are dropped.
    QTest::newRow("a lone CR is no line")
        << QByteArray("A\nb\nc\n\rE\nf\ng\n") << qsizetype(12) << qsizetype(2);
}

void TestWalkedLines::stopsAtTheFirstEmptyNameLine()
{
    QFETCH(QByteArray, text);
    QFETCH(qsizetype, position);
    QFETCH(qsizetype, records);
    const QByteArray walked = WalkedLines::withoutStrayCr(text);
    // The counts have to come from walked, not text, so that they describe the same bytes walkStop
    // goes through.
    const WalkedLines::Stop stop = WalkedLines::walkStop(walked, counted(walked));
    QCOMPARE(stop.position, position);
    QCOMPARE(stop.recordsBefore, records);
}

QTEST_GUILESS_MAIN(TestWalkedLines)
#include "test_walked_lines.moc"
