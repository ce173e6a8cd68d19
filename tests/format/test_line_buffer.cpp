/*
 * Checks LineBuffer together with the functions that read and write whole files. Text goes in
 * through setText(), grows through append() and comes back through text(), with the bytes already
 * there kept. The line count must agree between a buffer, a file on disk and a reload of the
 * buffer's own text. The last tests cover failures, which arrive as a KwibError whose message
 * names the path.
 */
#include "disk/AtomicFile.h"
#include "disk/InputFile.h"
#include "disk/KwibError.h"
#include "format/LineBuffer.h"
#include "TestMain.h"

#include "TempStartDir.h"

#include <QTest>

class TestLineBuffer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void countsLines_data();
    void countsLines();
    void appendingKeepsTheRestByteForByte_data();
    void appendingKeepsTheRestByteForByte();
    void walkAndBufferCountALoneCrDifferently();
    void savesAndLoadsWholeFiles();
    void loadingAMissingFileIsAnError();
    void aSaveThatCannotBeDoneLeavesTheOldFile();
};

void TestLineBuffer::countsLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qsizetype>("lines");
    QTest::newRow("two lines") << QByteArray("A\r\nB\r\n") << qsizetype(2);
    QTest::newRow("second empty") << QByteArray("A\r\n\r\n") << qsizetype(2);
    // A line counts once it has a byte or a line end, so zero bytes make no line while a bare CR
    // LF makes one.
    QTest::newRow("zero bytes") << QByteArray() << qsizetype(0);
    QTest::newRow("no final end") << QByteArray("A\r\nB") << qsizetype(2);
    QTest::newRow("lone CR ends a line") << QByteArray("A\rB\r\n") << qsizetype(2);
    QTest::newRow("lone LF ends a line") << QByteArray("A\nB") << qsizetype(2);
    // Only CR followed by LF is a single end. In this order the LF ends A, the CR ends an empty
    // line, and B is the third.
    QTest::newRow("LF CR is two ends") << QByteArray("A\n\rB") << qsizetype(3);
    QTest::newRow("only a line end") << QByteArray("\r\n") << qsizetype(1);
    // The counter takes 32 bytes at a time: a CR LF split between two rounds is still one end.
    QTest::newRow("CR LF across two rounds") << QByteArray(31, 'x') + "\r\nB" << qsizetype(2);
    // The CR is byte 65535, the last of the first 65536, and the LF opens the next block.
    QTest::newRow("CR LF across two reads") << QByteArray(65535, 'x') + "\r\nB" << qsizetype(2);
}

void TestLineBuffer::countsLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qsizetype, lines);
    LineBuffer buffer;
    buffer.setText(bytes);
    QCOMPARE(buffer.count(), lines);

    // The same bytes go through a file, so that countLines() is held to the count the buffer
    // gives.
    TempStartDir dir;
    dir.writeFile(QStringLiteral("f"), bytes);
    QCOMPARE(LineBuffer::countLines({readCategoryFile(QFile::encodeName(dir.path() + QStringLiteral("/f")))}),
             lines);
}

void TestLineBuffer::appendingKeepsTheRestByteForByte_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArrayList>("appended");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("to empty") << QByteArray() << QByteArrayList{"X"} << QByteArray("X\r\n");
    QTest::newRow("after a line end")
        << QByteArray("A\r\n") << QByteArrayList{"X", "Y"} << QByteArray("A\r\nX\r\nY\r\n");
    // The missing line end is added in front of X, and the text still has none at its end: the
    // state of the last line is carried over to the last appended one.
    QTest::newRow("joins a last line without end")
        << QByteArray("A\r\nB") << QByteArrayList{"X", "Y"} << QByteArray("A\r\nB\r\nX\r\nY");
    // Only the new line gets a CR LF; the lone LF and lone CR before it are not normalised.
    QTest::newRow("other line ends stay")
        << QByteArray("A\nB\rC\r\n") << QByteArrayList{"X"} << QByteArray("A\nB\rC\r\nX\r\n");
    // A walk would read the appended line as part of the one a last lone CR ends.
    QTest::newRow("a last lone CR becomes a CR LF, other lone CRs stay")
        << QByteArray("A\rB\r") << QByteArrayList{"X", "Y"} << QByteArray("A\rB\r\nX\r\nY\r\n");
}

void TestLineBuffer::appendingKeepsTheRestByteForByte()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArrayList, appended);
    QFETCH(QByteArray, after);
    LineBuffer buffer;
    buffer.setText(before);
    for (const QByteArray &line : appended)
        buffer.append(line);
    QCOMPARE(buffer.text(), after);
    // It counts what a fresh load of its text counts.
    LineBuffer reloaded;
    // append() has to keep the count up to date itself, so it is compared with one made afresh
    // from the resulting bytes.
    reloaded.setText(buffer.text());
    QCOMPARE(buffer.count(), reloaded.count());
}

void TestLineBuffer::walkAndBufferCountALoneCrDifferently()
{
    LineBuffer buffer;
    buffer.setText("ab\rc\r\nd\r\n");
    // The buffer ends a line at the lone CR and counts ab, c and d. A walk drops that CR and would
    // read abc and d.
    QCOMPARE(buffer.count(), 3);
}

void TestLineBuffer::savesAndLoadsWholeFiles()
{
    // The worked example: two records, 95 bytes, back byte for byte.
    const QByteArray example =
        kwBytes("Kolekcja znaczk\xF3w|-1\nalbum niebieski|strony 1-40\n |do uzupe\xB3nienia\n"
                "Mapa Europy|0\n | \n | \n");
    // The literals hold 89 bytes with six line ends; 95 fits those ends written as CR LF.
    QCOMPARE(example.size(), 95);
    TempStartDir dir;
    dir.writeCategory(QStringLiteral("a"), example);
    LineBuffer buffer;
    buffer.setText(readCategoryFile(QFile::encodeName(dir.categoryFile(QStringLiteral("a")))));
    QCOMPARE(buffer.count(), 6);
    writeWholeFile(QFile::encodeName(dir.categoryFile(QStringLiteral("b"))), buffer.text());
    QCOMPARE(dir.readCategory(QStringLiteral("b")), example);
    // Nothing but the two category files may remain, so a temporary file left by the save would
    // fail here.
    QCOMPARE(dir.katEntries(), QStringList({"a.kw", "b.kw"}));
}

void TestLineBuffer::loadingAMissingFileIsAnError()
{
    TempStartDir dir;
    const QString path = dir.categoryFile(QStringLiteral("none"));
    LineBuffer buffer;
    try {
        buffer.setText(readCategoryFile(QFile::encodeName(path)));
        // Reached only if nothing was thrown; QFAIL then records the failure and leaves the test.
        QFAIL("loaded a missing file");
    } catch (const KwibError &e) {
        QCOMPARE(e.message(), QStringLiteral("Cannot open file ") + path);
    }
    QVERIFY_THROWS_EXCEPTION(KwibError, readCategoryFile(QFile::encodeName(path)));
}

void TestLineBuffer::aSaveThatCannotBeDoneLeavesTheOldFile()
{
    TempStartDir dir;
    // A directory where the file's directory should be: no user, root included, can create it.
    dir.writeFile(QStringLiteral("blocked"), "I am a file");
    // The path runs through a regular file, which the system refuses as "Not a directory" whatever
    // the user's rights are.
    const QString path = dir.path() + QStringLiteral("/blocked/a.kw");
    LineBuffer buffer;
    buffer.setText("A\r\n");
    try {
        writeWholeFile(QFile::encodeName(path), buffer.text());
        QFAIL("saved into a file");
    } catch (const KwibError &e) {
        QCOMPARE(e.message(),
                 QStringLiteral("Cannot create file ") + path + QStringLiteral(": Not a directory"));
    }
    // The file in the way must keep its content after the failed save.
    QCOMPARE(dir.readFile(QStringLiteral("blocked")), QByteArray("I am a file"));
}

KWIB_TEST_GUILESS_MAIN(TestLineBuffer)
#include "test_line_buffer.moc"
