/*
 * Checks reading a file line by line: which bytes end a line, which are dropped and which are
 * kept, and what happens past the end. Each test writes a file into a temporary start directory,
 * opens a WalkReader on its encoded path and calls readLine(), either until atEnd() or a known
 * number of times. Opening happens in the constructor, so a missing file shows there and not at
 * the first line.
 */
#include "disk/KwibError.h"
#include "disk/WalkReader.h"
#include "TestMain.h"

#include "TempStartDir.h"

#include <QTest>

#include <cerrno>

class TestWalkReader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsLines_data();
    void readsLines();
    void readsPastTheEndAsEmptyLines();
    void readsALineLongerThanItsBuffer();
    void missingFileIsAnError();
};

void TestWalkReader::readsLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QList<QByteArray>{"a", "b"};
    QTest::newRow("LF only") << QByteArray("a\nb\n") << QList<QByteArray>{"a", "b"};
    QTest::newRow("no final line end") << QByteArray("a\r\nb") << QList<QByteArray>{"a", "b"};
    // A CR is dropped wherever it stands, not just before an LF, so "a\rb" becomes one line "ab"
    // and not two.
    QTest::newRow("lone CR dropped") << QByteArray("a\rb\r\nc") << QList<QByteArray>{"ab", "c"};
    QTest::newRow("CR at the end") << QByteArray("a\r") << QList<QByteArray>{"a"};
    QTest::newRow("empty line inside") << QByteArray("a\r\n\r\nb\r\n") << QList<QByteArray>{"a", "", "b"};
    // The lengths are given because a NUL would end the literal early: 4 bytes go in, and 3 remain
    // without the LF.
    QTest::newRow("NUL kept") << QByteArray("a\0b\n", 4) << QList<QByteArray>{QByteArray("a\0b", 3)};
    // An empty file is at its end at once, so it gives no lines at all, not one empty line.
    QTest::newRow("zero bytes") << QByteArray() << QList<QByteArray>{};
}

void TestWalkReader::readsLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QByteArray>, lines);
    TempStartDir dir;
    dir.writeFile(QStringLiteral("f"), bytes);
    WalkReader reader(QFile::encodeName(dir.path() + QStringLiteral("/f")));
    QList<QByteArray> read;
    // The final line end must not leave an extra empty line behind: after "a\nb\n" the reader has
    // to be at its end once b is read.
    while (!reader.atEnd())
        read.append(reader.readLine().toByteArray());
    QCOMPARE(read, lines);
}

void TestWalkReader::readsPastTheEndAsEmptyLines()
{
    TempStartDir dir;
    dir.writeFile(QStringLiteral("f"), "only\r\n");
    WalkReader reader(QFile::encodeName(dir.path() + QStringLiteral("/f")));
    QCOMPARE(reader.readLine().toByteArray(), QByteArray("only"));
    QVERIFY(reader.atEnd());
    // Asking again and again has to stay harmless, so a caller may read a fixed number of lines
    // from a file that is too short.
    for (int i = 0; i < 3; ++i)
        QVERIFY(reader.readLine().isEmpty());
}

void TestWalkReader::readsALineLongerThanItsBuffer()
{
    TempStartDir dir;
    // Over three megabytes, and 7 bytes more so that the length is no round multiple of a buffer
    // size.
    QByteArray longLine(3 * 1024 * 1024 + 7, 'x');
    // A CR far from the line's end has to go as well, which is why one byte less is expected
    // below. The "end" that follows shows that the reader kept its place.
    longLine[100000] = '\r';
    dir.writeFile(QStringLiteral("f"), longLine + "\r\nend");
    WalkReader reader(QFile::encodeName(dir.path() + QStringLiteral("/f")));
    const QByteArray first = reader.readLine().toByteArray();
    QCOMPARE(first.size(), longLine.size() - 1);
    QVERIFY(!first.contains('\r'));
    QCOMPARE(reader.readLine().toByteArray(), QByteArray("end"));
    QVERIFY(reader.atEnd());
}

void TestWalkReader::missingFileIsAnError()
{
    TempStartDir dir;
    const QString path = dir.path() + QStringLiteral("/none.kw");
    try {
        WalkReader reader(QFile::encodeName(path));
        // Reached only if the constructor did not throw.
        QFAIL("opened a missing file");
    } catch (const KwibError &e) {
        // The system's own words, as for any other file a reader cannot open.
        QCOMPARE(e.message(), qt_error_string(ENOENT));
    }
}

KWIB_TEST_GUILESS_MAIN(TestWalkReader)
#include "test_walk_reader.moc"
