/*
 * Checks LineEndCounter against a plain loop that looks at one byte and its successor. Random
 * texts are fed to it whole and in small pieces, since the counts must not depend on where the
 * input is cut, even between a CR and its LF.
 */
#include "format/LineEnds.h"
#include "TestMain.h"

#include "RandomTexts.h"

#include <QRandomGenerator>
#include <QTest>

namespace
{

LineEndCounts countedByteByByte(const QByteArray &text)
{
    LineEndCounts counts;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // After the last byte a harmless x is assumed, so a final CR or LF has no line end
        // following it.
        const char next = i + 1 < text.size() ? text[i + 1] : 'x';
        counts.cr += text[i] == '\r';
        counts.lf += text[i] == '\n';
        counts.crLf += text[i] == '\r' && next == '\n';
        counts.lfBeforeLineEnd += text[i] == '\n' && (next == '\r' || next == '\n');
    }
    return counts;
}

LineEndCounts counted(QByteArrayView text)
{
    LineEndCounter counter;
    counter.add(text);
    return counter.counts();
}

} // namespace

class TestLineEnds : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void countsAsByteByByteInAnyPieces();
};

void TestLineEnds::countsAsByteByByteInAnyPieces()
{
    // A fixed seed cuts the texts alike on each run.
    QRandomGenerator random(7);
    for (const QByteArray &text : randomLineEndTexts(20261216)) {
        const LineEndCounts expected = countedByteByByte(text);
        LineEndCounter pieces;
        for (qsizetype at = 0; at < text.size();) {
            // Pieces are 1 to 39 bytes long, as bounded() excludes its upper limit.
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
        // For "A\n\rB" this gives 1 + 1 - 0 + 1 = 3 lines.
        QCOMPARE(pieces.bufferLines(), expected.cr + expected.lf - expected.crLf + (lastOpen ? 1 : 0));
    }
}

KWIB_TEST_GUILESS_MAIN(TestLineEnds)
#include "test_line_ends.moc"
