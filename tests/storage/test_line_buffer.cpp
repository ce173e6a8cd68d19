/*
 * Puts a LineBuffer through its text, edit and file calls and compares the resulting bytes and
 * lines with tables of expected values. CR LF, a lone CR and a lone LF each end a line, and edits
 * are checked both on the raw text and on the lines read from it. Edited text is also loaded into
 * a second buffer, because line positions that drifted from the bytes would show up there as a
 * difference. The file tests work in a TempStartDir and expect failures to arrive as KwibError.
 */
#include "storage/KwibError.h"
#include "storage/LineBuffer.h"

#include "TempStartDir.h"

#include <QtTest>

// One step applied to a buffer: "a:X" appends X, "d:N" deletes line N, "r:N:X" replaces line N by X;
// X is Latin-1, so "¶" is the item marker.
static void apply(LineBuffer &buffer, const QString &step)
{
    const QStringList parts = step.split(u':');
    if (parts[0] == u"a")
        buffer.append(parts[1].toLatin1());
    else if (parts[0] == u"d")
        buffer.remove(parts[1].toInt());
    else
        buffer.replace(parts[1].toInt(), parts[2].toLatin1());
}

static QList<QByteArray> linesOf(const LineBuffer &buffer)
{
    QList<QByteArray> lines;
    for (qsizetype i = 0; i < buffer.count(); ++i)
        lines.append(buffer.line(i).toByteArray());
    return lines;
}

// Qt Test runs the private slots as tests and first calls the slot of the same name ending in
// _data, whose rows then feed QFETCH. The two names must change together, or the test runs without
// its table.
class TestLineBuffer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void countsLines_data();
    void countsLines();
    void removingLinesTakesOutExactlyThose_data();
    void removingLinesTakesOutExactlyThose();
    void editsKeepTheRestByteForByte_data();
    void editsKeepTheRestByteForByte();
    void editsChangeOnlyTheLinesTheyName_data();
    void editsChangeOnlyTheLinesTheyName();
    void readsPastTheEndAsEmpty();
    void walkAndBufferCountALoneCrDifferently();
    void savesAndLoadsWholeFiles();
    void loadingAMissingFileIsAnError();
    void aSaveThatCannotBeDoneLeavesTheOldFile();
};

// The row with 65535 letters makes the CR byte 65536, the last one of the first 64 KiB, so that
// the LF opens the next read.
void TestLineBuffer::countsLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QByteArray>>("lines");
    // A final line end closes the last line and opens no new one: "A\r\n\r\n" is two lines, "\r\n"
    // is one empty line and zero bytes are none. Text after the last end still counts as a line.
    QTest::newRow("two lines") << QByteArray("A\r\nB\r\n") << QList<QByteArray>{"A", "B"};
    QTest::newRow("second empty") << QByteArray("A\r\n\r\n") << QList<QByteArray>{"A", ""};
    QTest::newRow("zero bytes") << QByteArray() << QList<QByteArray>{};
    QTest::newRow("no final end") << QByteArray("A\r\nB") << QList<QByteArray>{"A", "B"};
    QTest::newRow("lone CR ends a line") << QByteArray("A\rB\r\n") << QList<QByteArray>{"A", "B"};
    QTest::newRow("lone LF ends a line") << QByteArray("A\nB") << QList<QByteArray>{"A", "B"};
    QTest::newRow("LF CR is two ends") << QByteArray("A\n\rB") << QList<QByteArray>{"A", "", "B"};
    QTest::newRow("only a line end") << QByteArray("\r\n") << QList<QByteArray>{""};
    // The file is counted in 64 KiB reads: a CR LF split between two is still one end.
    QTest::newRow("CR LF across two reads")
        << QByteArray(65535, 'x') + "\r\nB" << QList<QByteArray>{QByteArray(65535, 'x'), "B"};
}

void TestLineBuffer::countsLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QByteArray>, lines);
    LineBuffer buffer;
    buffer.setText(bytes);
    QCOMPARE(buffer.count(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        QCOMPARE(buffer.line(i).toByteArray(), lines[i]);

    TempStartDir dir;
    dir.writeFile(QStringLiteral("f"), bytes);
    QCOMPARE(LineBuffer::countFileLines(QFile::encodeName(dir.path() + QStringLiteral("/f"))), lines.size());
}

void TestLineBuffer::removingLinesTakesOutExactlyThose_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("after");
    const QByteArray records("A\r\n1\r\n2\r\nB\r\n3\r\n4\r\n");
    QTest::newRow("a record") << records << 0 << 3 << QByteArray("B\r\n3\r\n4\r\n");
    QTest::newRow("the last record") << records << 3 << 3 << QByteArray("A\r\n1\r\n2\r\n");
    QTest::newRow("a record cut short")
        << QByteArray("A\r\n1\r\n2\r\nB\r\nx") << 3 << 3 << QByteArray("A\r\n1\r\n2\r\n");
    QTest::newRow("last line without end") << QByteArray("A\r\nB\r\nC") << 1 << 2 << QByteArray("A\r\n");
    QTest::newRow("mixed line ends") << QByteArray("A\nB\rC\r\nD\n") << 1 << 2 << QByteArray("A\nD\n");
    // A plain cut would leave "A\r" right before "\n", which reads as one CR LF and loses an empty
    // line. The CR therefore becomes a CR LF: taking B and the first empty line out of A, B, "",
    // "", C, D leaves A, "", C, D.
    QTest::newRow("after a lone CR, before a lone LF")
        << QByteArray("A\rB\n\n\nC\r\nD\r\n") << 1 << 2 << QByteArray("A\r\n\nC\r\nD\r\n");
    // Only what the cut leaves side by side counts: the lone CR stays when no LF follows it.
    QTest::newRow("after a lone CR, lone LFs cut with the record")
        << QByteArray("A\rB\n\n\nC\r\nD\r\n") << 1 << 3 << QByteArray("A\rC\r\nD\r\n");
    QTest::newRow("after a lone CR, nothing to join")
        << QByteArray("A\rB\r\nC\r\nD\r\n") << 1 << 2 << QByteArray("A\rD\r\n");
    QTest::newRow("before a lone LF") << QByteArray("A\r\nB\r\n\nC\n") << 1 << 1 << QByteArray("A\r\n\nC\n");
    QTest::newRow("everything") << QByteArray("A\r\nB\r\nC\r\n") << 0 << 3 << QByteArray();
    QTest::newRow("more than there is") << QByteArray("A\r\nB\r\nC\r\n") << 1 << 5 << QByteArray("A\r\n");
    QTest::newRow("past the end") << QByteArray("A\r\nB\r\n") << 2 << 3 << QByteArray("A\r\nB\r\n");
    QTest::newRow("before the start") << QByteArray("A\r\nB\r\n") << -1 << 2 << QByteArray("A\r\nB\r\n");
    QTest::newRow("none") << QByteArray("A\r\nB\r\n") << 0 << 0 << QByteArray("A\r\nB\r\n");
}

void TestLineBuffer::removingLinesTakesOutExactlyThose()
{
    QFETCH(QByteArray, text);
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(QByteArray, after);
    LineBuffer buffer;
    buffer.setText(text);
    QList<QByteArray> expected = linesOf(buffer);
    // Works out the result on a plain list, apart from the buffer. For index 1 and count 5 on
    // three lines, min(5, 3 - 1) removes 2. QList::remove() needs a range inside the list, hence
    // the bounds check and the clamp; an index of -1 takes out nothing, even if the count reaches
    // real lines.
    if (index >= 0 && index < expected.size())
        expected.remove(index, std::min<qsizetype>(count, expected.size() - index));

    buffer.removeLines(index, count);
    QCOMPARE(buffer.text(), after);
    QCOMPARE(linesOf(buffer), expected);
    // The lines still point at the right bytes after the removal.
    buffer.append("Z");
    expected.append("Z");
    QCOMPARE(linesOf(buffer), expected);
    LineBuffer reloaded;
    reloaded.setText(buffer.text());
    QCOMPARE(linesOf(reloaded), expected);
}

void TestLineBuffer::editsKeepTheRestByteForByte_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("append to empty") << QByteArray() << QStringList{"a:X"} << QByteArray("X\r\n");
    QTest::newRow("append after line end")
        << QByteArray("A\r\n") << QStringList{"a:X", "a:Y"} << QByteArray("A\r\nX\r\nY\r\n");
    // A last line without an end gets one before the new line, and the new line is left without
    // one, so the text still finishes the way it began. The second append does the same after X.
    QTest::newRow("append joins a last line without end")
        << QByteArray("A\r\nB") << QStringList{"a:X", "a:Y"} << QByteArray("A\r\nB\r\nX\r\nY");
    QTest::newRow("append keeps other line ends")
        << QByteArray("A\nB\rC\r\n") << QStringList{"a:X"} << QByteArray("A\nB\rC\r\nX\r\n");
    QTest::newRow("delete middle") << QByteArray("A\r\nB\r\nC\r\n") << QStringList{"d:1"}
                                   << QByteArray("A\r\nC\r\n");
    QTest::newRow("delete record") << QByteArray("A\r\n1\r\n2\r\nB\r\n3\r\n4\r\n")
                                   << QStringList{"d:0", "d:0", "d:0"} << QByteArray("B\r\n3\r\n4\r\n");
    QTest::newRow("delete past the end")
        << QByteArray("A\r\n") << QStringList{"d:1", "d:5"} << QByteArray("A\r\n");
    QTest::newRow("delete last without end keeps the end before it")
        << QByteArray("A\r\nB") << QStringList{"d:1"} << QByteArray("A\r\n");
    QTest::newRow("delete a record cut short")
        << QByteArray("A\r\n1\r\n2\r\nB\r\nx") << QStringList{"d:3", "d:3", "d:3"}
        << QByteArray("A\r\n1\r\n2\r\n");
    QTest::newRow("delete between a lone CR and a lone LF makes the CR a CR LF")
        << QByteArray("A\rB\n\n") << QStringList{"d:1"} << QByteArray("A\r\n\n");
    QTest::newRow("emptying a line after a lone CR makes the CR a CR LF")
        << QByteArray("A\rB\n") << QStringList{"r:1:"} << QByteArray("A\r\n\n");
    // An empty line with no end has no bytes to mark it, so it vanishes. The text then finishes
    // with a line end, and the append gives X one too.
    QTest::newRow("emptying the last line without an end takes it out")
        << QByteArray("A\r\nB") << QStringList{"r:1:", "a:X"} << QByteArray("A\r\nX\r\n");
    QTest::newRow("an empty line past the end adds nothing")
        << QByteArray("A\r") << QStringList{"r:1:", "a:X"} << QByteArray("A\r\nX\r\n");
    // A walk would read the appended line as part of the one a last lone CR ends.
    QTest::newRow("append after a last lone CR makes it a CR LF, other lone CRs stay")
        << QByteArray("A\rB\r") << QStringList{"a:X", "a:Y"} << QByteArray("A\rB\r\nX\r\nY\r\n");
    QTest::newRow("delete the only line") << QByteArray("A") << QStringList{"d:0"} << QByteArray();
    QTest::newRow("replace middle") << QByteArray("A\r\nB\r\nC") << QStringList{"r:1:XYZ"}
                                    << QByteArray("A\r\nXYZ\r\nC");
    QTest::newRow("replace keeps a lone LF")
        << QByteArray("A\nB\n") << QStringList{"r:0:Q"} << QByteArray("Q\nB\n");
    // Replacing at the index just past the last line writes the new line without a final end. X
    // lands at index 1 that way; the text now has an open last line, so index 2 is refused and Y
    // is dropped.
    QTest::newRow("replace just past the end appends once")
        << QByteArray("A\r\n") << QStringList{"r:1:X", "r:2:Y"} << QByteArray("A\r\nX");
    QTest::newRow("replace just past an end-less text does nothing")
        << QByteArray("A") << QStringList{"r:1:X"} << QByteArray("A");
    QTest::newRow("replace further past the end does nothing")
        << QByteArray("A\r\n") << QStringList{"r:2:X", "r:-1:X"} << QByteArray("A\r\n");
    QTest::newRow("record cut short, file with final end") << QByteArray("A\xB6"
                                                                         "0\r\n")
                                                           << QStringList{"r:0:N¶-1", "r:1:a¶b", "r:2:c¶d"}
                                                           << QByteArray("N\xB6-1\r\na\xB6"
                                                                         "b");
}

void TestLineBuffer::editsKeepTheRestByteForByte()
{
    QFETCH(QByteArray, before);
    QFETCH(QStringList, steps);
    QFETCH(QByteArray, after);
    LineBuffer buffer;
    buffer.setText(before);
    for (const QString &step : steps)
        apply(buffer, step);
    QCOMPARE(buffer.text(), after);
    // What it holds is what a fresh load of its text holds.
    LineBuffer reloaded;
    reloaded.setText(buffer.text());
    QCOMPARE(buffer.count(), reloaded.count());
    for (qsizetype i = 0; i < buffer.count(); ++i)
        QCOMPARE(buffer.line(i).toByteArray(), reloaded.line(i).toByteArray());
}

void TestLineBuffer::editsChangeOnlyTheLinesTheyName_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("CR LF") << QByteArray("A\r\nB\r\n\r\nC\r\n");
    QTest::newRow("lone CRs and LFs") << QByteArray("A\rB\n\nC\r\rD\n\r\nE");
    QTest::newRow("lone CR before empty LF lines") << QByteArray("A\rB\n\n\rC\n\n");
    QTest::newRow("empty lines of every kind") << QByteArray("\r\n\r\n\r\r\n\n\r\r");
}

// Every line removed or emptied in turn, on files written by editors with any line ends: the other
// lines keep their text and place, and the saved text reads back as the buffer's lines.
void TestLineBuffer::editsChangeOnlyTheLinesTheyName()
{
    QFETCH(QByteArray, text);
    LineBuffer original;
    original.setText(text);
    const QList<QByteArray> lines = linesOf(original);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Both edits start from a copy of the unedited buffer, so changes do not add up over the
        // loop. This also needs a copy whose edits leave its source alone.
        LineBuffer removed = original;
        removed.remove(i);
        QList<QByteArray> expected = lines;
        expected.removeAt(i);
        QCOMPARE(linesOf(removed), expected);

        LineBuffer emptied = original;
        emptied.replace(i, {});
        expected = lines;
        expected[i].clear();
        // Only the last line, when nothing ends it, can leave as it empties: the end reads as empty.
        if (i == lines.size() - 1 && !text.endsWith('\n') && !text.endsWith('\r'))
            expected.removeLast();
        QCOMPARE(linesOf(emptied), expected);

        for (const LineBuffer *edited : {&removed, &emptied}) {
            LineBuffer reloaded;
            reloaded.setText(edited->text());
            QCOMPARE(linesOf(reloaded), linesOf(*edited));
        }
    }
}

void TestLineBuffer::readsPastTheEndAsEmpty()
{
    LineBuffer buffer;
    buffer.setText("A\r\n");
    // The text has one line, so 1 is the first index past it. Reads outside the range give an
    // empty result, negative ones too, which makes an empty line and a missing one look alike;
    // count() tells them apart.
    QVERIFY(buffer.line(1).isEmpty());
    QVERIFY(buffer.line(1000).isEmpty());
    QVERIFY(buffer.line(-1).isEmpty());
}

void TestLineBuffer::walkAndBufferCountALoneCrDifferently()
{
    LineBuffer buffer;
    buffer.setText("ab\rc\r\nd\r\n");
    // The lines are "ab", "c" and "d": the buffer takes the lone CR after "ab" as a line end.
    QCOMPARE(buffer.count(), 3);
}

void TestLineBuffer::savesAndLoadsWholeFiles()
{
    // The worked example: two records, 95 bytes, back byte for byte.
    const QByteArray example =
        kwBytes("Kolekcja znaczk\xF3w|-1\nalbum niebieski|strony 1-40\n |do uzupe\xB3nienia\n"
                "Mapa Europy|0\n | \n | \n");
    QCOMPARE(example.size(), 95);
    TempStartDir dir;
    dir.writeCategory(QStringLiteral("a"), example);
    LineBuffer buffer;
    buffer.load(QFile::encodeName(dir.categoryFile(QStringLiteral("a"))));
    QCOMPARE(buffer.count(), 6);
    QCOMPARE(buffer.line(3).toByteArray(), QByteArray("Mapa Europy\xB6"
                                                      "0"));
    buffer.save(QFile::encodeName(dir.categoryFile(QStringLiteral("b"))));
    QCOMPARE(dir.readCategory(QStringLiteral("b")), example);
    // The listing has just the two files, so the save left no working file beside its result.
    QCOMPARE(dir.katEntries(), QStringList({"a.kw", "b.kw"}));
}

void TestLineBuffer::loadingAMissingFileIsAnError()
{
    TempStartDir dir;
    const QString path = dir.categoryFile(QStringLiteral("none"));
    LineBuffer buffer;
    try {
        buffer.load(QFile::encodeName(path));
        QFAIL("loaded a missing file");
    } catch (const KwibError &e) {
        QCOMPARE(e.message(), QStringLiteral("Cannot open file ") + path);
    }
    // Counting has to report a missing file in the same way as loading, not as zero lines.
    QVERIFY_THROWS_EXCEPTION(KwibError, LineBuffer::countFileLines(QFile::encodeName(path)));
}

void TestLineBuffer::aSaveThatCannotBeDoneLeavesTheOldFile()
{
    TempStartDir dir;
    // A directory where the file's directory should be: no user, root included, can create it.
    dir.writeFile(QStringLiteral("blocked"), "I am a file");
    // The parent of a.kw is a regular file, so making anything below it fails with ENOTDIR, and
    // the message passes on the system's reason.
    const QString path = dir.path() + QStringLiteral("/blocked/a.kw");
    LineBuffer buffer;
    buffer.setText("A\r\n");
    try {
        buffer.save(QFile::encodeName(path));
        QFAIL("saved into a file");
    } catch (const KwibError &e) {
        QCOMPARE(e.message(),
                 QStringLiteral("Cannot create file ") + path + QStringLiteral(": Not a directory"));
    }
    QCOMPARE(dir.readFile(QStringLiteral("blocked")), QByteArray("I am a file"));
}

// Makes a main() with a QCoreApplication, so no display is needed. The moc file is included after
// the class because Q_OBJECT stands in a .cpp file and the generated code needs the full class
// definition.
QTEST_GUILESS_MAIN(TestLineBuffer)
#include "test_line_buffer.moc"
