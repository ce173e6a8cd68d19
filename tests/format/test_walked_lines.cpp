#include "disk/WalkReader.h"
#include "format/LineEnds.h"
#include "format/WalkedLines.h"
#include "TestMain.h"

#include "TempStartDir.h"

#include <QRandomGenerator>
#include <QTest>

namespace
{

// Texts made mostly of line ends, so every pairing turns up, some long enough to fill the
// counters' lanes many times over.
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

LineEndCounts countedByteByByte(const QByteArray &text)
{
    LineEndCounts counts;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : 'x';
        counts.cr += text[i] == '\r';
        counts.lf += text[i] == '\n';
        counts.crLf += text[i] == '\r' && next == '\n';
        counts.lfBeforeLineEnd += text[i] == '\n' && (next == '\r' || next == '\n');
    }
    return counts;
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
    void countsAsByteByByteInAnyPieces();
    void splitsAsTheWalkReaderDoes();
    void stopsAtTheFirstEmptyNameLine_data();
    void stopsAtTheFirstEmptyNameLine();
};

void TestWalkedLines::countsAsByteByByteInAnyPieces()
{
    QRandomGenerator random(7);
    for (const QByteArray &text : randomTexts()) {
        const LineEndCounts expected = countedByteByByte(text);
        LineEndCounter pieces;
        for (qsizetype at = 0; at < text.size();) {
            const qsizetype size = std::min<qsizetype>(text.size() - at, random.bounded(1, 40));
            pieces.add(QByteArrayView(text).sliced(at, size));
            at += size;
        }
        // Given whole, the longest texts fill the counters' lanes more often than they can hold.
        for (const LineEndCounts &got : {pieces.counts(), counted(text)}) {
            QCOMPARE(got.cr, expected.cr);
            QCOMPARE(got.lf, expected.lf);
            QCOMPARE(got.crLf, expected.crLf);
            QCOMPARE(got.lfBeforeLineEnd, expected.lfBeforeLineEnd);
        }
        const bool lastOpen = !text.isEmpty() && !text.endsWith('\r') && !text.endsWith('\n');
        QCOMPARE(pieces.bufferLines(), expected.cr + expected.lf - expected.crLf + (lastOpen ? 1 : 0));
    }
}

void TestWalkedLines::splitsAsTheWalkReaderDoes()
{
    for (const QByteArray &text : randomTexts()) {
        const QList<QByteArray> expected = linesOfWalkReader(text);
        const QByteArray walked = WalkedLines::withoutStrayCr(text);
        QVERIFY(!WalkedLines::holdsStrayCr(counted(walked)));
        QList<QByteArray> lines;
        for (qsizetype start = 0; start < walked.size(); start = WalkedLines::nextLine(walked, start)) {
            QCOMPARE(WalkedLines::lineStart(walked, start), start);
            const QByteArrayView line = WalkedLines::line(walked, start);
            // Every byte of a line is found to lie in it.
            if (!line.isEmpty())
                QCOMPARE(WalkedLines::lineStart(walked, start + line.size() - 1), start);
            lines.append(line.toByteArray());
        }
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
    QTest::newRow("record cut short") << QByteArray("A\nb\nc\nD") << qsizetype(7) << qsizetype(2);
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
    const WalkedLines::Stop stop = WalkedLines::walkStop(walked, counted(walked));
    QCOMPARE(stop.position, position);
    QCOMPARE(stop.recordsBefore, records);
}

KWIB_TEST_GUILESS_MAIN(TestWalkedLines)
#include "test_walked_lines.moc"
