/*
 * Checks the rules for single lines of a record: how a line splits at its marker, which flag texts
 * count as true, false or invalid, how name and description lines are written, and when a line is
 * the name line of a given item. Reading is more lenient than writing: many flag texts are
 * understood, but only 0 and -1 are written, and only these two match an item. The tests work on
 * bytes in memory and need no category file.
 */
#include "core/FlagError.h"
#include "disk/KwibError.h"
#include "format/RecordFormat.h"
#include "lists/ShownText.h"
#include "TestMain.h"

#include <QTest>

class TestRecordFormat : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void splitsAtTheLastMarker_data();
    void splitsAtTheLastMarker();
    void readsFlags_data();
    void readsFlags();
    void refusedFlagGivesTheStandardMessage();
    void writesLinesWithPlaceholders();
    void matchesOnlyNameLinesWithWrittenFlags_data();
    void matchesOnlyNameLinesWithWrittenFlags();
};

void TestRecordFormat::splitsAtTheLastMarker_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("beforeMarker");
    QTest::addColumn<QByteArray>("afterMarker");
    // The literal is broken after the marker because 0 is a hexadecimal digit and would be read as
    // part of the escape.
    QTest::newRow("name line") << QByteArray("Mapa Europy\xB6"
                                             "0")
                               << QByteArray("Mapa Europy") << QByteArray("0");
    // A name may hold the marker itself. Splitting at the last one gives it back whole, since the
    // flag after it has none.
    QTest::newRow("marker in the name") << QByteArray("Kolekcja\xB6"
                                                      "A\xB6"
                                                      "0")
                                        << QByteArray("Kolekcja\xB6"
                                                      "A")
                                        << QByteArray("0");
    QTest::newRow("marker in text 2") << QByteArray("x\xB6y\xB6z") << QByteArray("x\xB6y") << QByteArray("z");
    QTest::newRow("ends with marker") << QByteArray("abc\xB6") << QByteArray("abc") << QByteArray();
    QTest::newRow("begins with marker") << QByteArray("\xB6"
                                                      "abc")
                                        << QByteArray() << QByteArray("abc");
    QTest::newRow("marker alone") << QByteArray("\xB6") << QByteArray() << QByteArray();
    // An empty line gives the same two empty parts as a marker alone, so the result of a split
    // does not tell whether a marker was there.
    QTest::newRow("empty line") << QByteArray() << QByteArray() << QByteArray();
    // The spaces are returned as they stand; split() does not turn a placeholder back into an
    // empty text.
    QTest::newRow("placeholders") << QByteArray(" \xB6 ") << QByteArray(" ") << QByteArray(" ");
    // A line from elsewhere with no marker: all of it comes before the marker, every time.
    QTest::newRow("no marker") << QByteArray("loose text") << QByteArray("loose text") << QByteArray();
    // The length covers a, NUL, b, the marker and a final NUL. A NUL ends neither part, so the
    // second one is a single NUL byte.
    QTest::newRow("NUL bytes kept") << QByteArray("a\0b\xB6\0", 5) << QByteArray("a\0b", 3)
                                    << QByteArray("\0", 1);
}

void TestRecordFormat::splitsAtTheLastMarker()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, beforeMarker);
    QFETCH(QByteArray, afterMarker);
    const Record::Split s = Record::split(line);
    QCOMPARE(s.beforeMarker.toByteArray(), beforeMarker);
    QCOMPARE(s.afterMarker.toByteArray(), afterMarker);
}

void TestRecordFormat::readsFlags_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("expected"); // 1 checked, 0 not, -1 error
    QTest::newRow("-1") << QByteArray("-1") << 1;
    QTest::newRow("0") << QByteArray("0") << 0;
    QTest::newRow("1") << QByteArray("1") << 1;
    // Any number other than zero means checked, whatever its sign.
    QTest::newRow("+7") << QByteArray("+7") << 1;
    QTest::newRow("-0") << QByteArray("-0") << 0;
    QTest::newRow("000") << QByteArray("000") << 0;
    // The value is not cut to a whole number first, which would make 0.5 count as zero.
    QTest::newRow("fraction") << QByteArray("0.5") << 1;
    QTest::newRow("zero fraction") << QByteArray("0.0") << 0;
    QTest::newRow("exponent") << QByteArray("1e3") << 1;
    // A number of 400 digits is beyond the range of a double, yet must count as nonzero and not as
    // an error.
    QTest::newRow("huge") << QByteArray(400, '9') << 1;
    // The words are accepted in differing case, but only as the whole text: truee is refused
    // further down.
    QTest::newRow("true") << QByteArray("true") << 1;
    QTest::newRow("TRUE") << QByteArray("TRUE") << 1;
    QTest::newRow("False") << QByteArray("False") << 0;
    QTest::newRow("FALSE") << QByteArray("FALSE") << 0;
    QTest::newRow("x") << QByteArray("x") << -1;
    QTest::newRow("empty") << QByteArray() << -1;
    QTest::newRow("space") << QByteArray(" ") << -1;
    // Blanks are not trimmed, so a padded number is an error like any other unknown text.
    QTest::newRow("padded number") << QByteArray(" 1") << -1;
    QTest::newRow("sign only") << QByteArray("-") << -1;
    QTest::newRow("dot only") << QByteArray(".") << -1;
    // An exponent needs digits after the e; the number before it is not accepted on its own.
    QTest::newRow("bad exponent") << QByteArray("1e") << -1;
    QTest::newRow("trailing word") << QByteArray("1x") << -1;
    QTest::newRow("truee") << QByteArray("truee") << -1;
    QTest::newRow("polish tak") << QByteArray("tak") << -1;
}

void TestRecordFormat::readsFlags()
{
    QFETCH(QByteArray, text);
    QFETCH(int, expected);
    const std::optional<bool> flag = Record::readFlag(text);
    // An invalid text gives an empty optional, which keeps it apart from a valid false.
    QCOMPARE(flag.has_value(), expected >= 0);
    if (flag)
        QCOMPARE(*flag, expected == 1);
}

void TestRecordFormat::refusedFlagGivesTheStandardMessage()
{
    try {
        // readFlagOrThrow() throws for the texts that readFlag() answers with no value, and the
        // message quotes the refused text.
        readFlagOrThrow("x");
        QFAIL("no error");
    } catch (const KwibError &e) {
        QCOMPARE(e.message(), QStringLiteral("'x' is not a valid boolean value"));
    }
    QCOMPARE(invalidFlagMessage({}), QStringLiteral("'' is not a valid boolean value"));
    // The byte 0xB3 is ł in Windows-1250, so the message shows the flag decoded and not as a raw
    // byte.
    QCOMPARE(invalidFlagMessage("\xB3"), QStringLiteral("'ł' is not a valid boolean value"));
    // A flag from a file quotes as a list shows a text.
    const QByteArray longFlag = QByteArray(2 * 1024 * 1024, 'x');
    // A flag of two million characters is cut to MaxLength - 1 of them plus an ellipsis, so that
    // at most MaxLength characters stand between the quotes.
    QCOMPARE(invalidFlagMessage(longFlag),
             u"'%1…' is not a valid boolean value"_qs.arg(QString(ShownText::MaxLength - 1, u'x')));
    QVERIFY(readFlagOrThrow("-1"));
}

void TestRecordFormat::writesLinesWithPlaceholders()
{
    // Unchecked is written as 0 and, as the next check shows, checked as -1.
    QCOMPARE(Record::nameLine("Mapa Europy", false), QByteArray("Mapa Europy\xB6"
                                                                "0"));
    QCOMPARE(Record::nameLine("Kolekcja\xB6"
                              "A",
                              true),
             QByteArray("Kolekcja\xB6"
                        "A\xB6-1"));
    // An empty name gets no placeholder, unlike the empty description texts below, so the line
    // begins with the marker.
    QCOMPARE(Record::nameLine("", true), QByteArray("\xB6-1"));
    // An empty text is written as one space on its side of the marker.
    QCOMPARE(Record::descriptionLine("", ""), QByteArray(" \xB6 "));
    // Only an empty text is replaced; two spaces stay two spaces.
    QCOMPARE(Record::descriptionLine("  ", "b"), QByteArray("  \xB6"
                                                            "b"));
    // A text of one space gives the same line as an empty one, so the two cannot be told apart
    // when read back.
    QCOMPARE(Record::descriptionLine(" ", ""), QByteArray(" \xB6 "));
    // The split only views its line, so the line must outlive it.
    const QByteArray written = Record::nameLine("Kolekcja\xB6"
                                                "A",
                                                false);
    // The name holds a marker of its own and must come back whole, which shows that writing and
    // splitting fit together.
    const Record::Split back = Record::split(written);
    QCOMPARE(back.beforeMarker.toByteArray(), QByteArray("Kolekcja\xB6"
                                                         "A"));
    QCOMPARE(back.afterMarker.toByteArray(), QByteArray("0"));
}

void TestRecordFormat::matchesOnlyNameLinesWithWrittenFlags_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("matches");
    QTest::newRow("unchecked") << QByteArray("A\xB6"
                                             "0")
                               << QByteArray("A") << true;
    QTest::newRow("checked") << QByteArray("A\xB6-1") << QByteArray("A") << true;
    // readFlag() takes 1 as checked, but it is never written that way, so the line does not match.
    // An item is found by the exact bytes that nameLine() would give for one of the two flags.
    QTest::newRow("other flag") << QByteArray("A\xB6"
                                              "1")
                                << QByteArray("A") << false;
    QTest::newRow("True flag") << QByteArray("A\xB6True") << QByteArray("A") << false;
    QTest::newRow("case differs") << QByteArray("a\xB6"
                                                "0")
                                  << QByteArray("A") << false;
    // The name must be followed directly by the last marker; a line that merely begins with it
    // belongs to another item.
    QTest::newRow("longer name") << QByteArray("AB\xB6"
                                               "0")
                                 << QByteArray("A") << false;
    QTest::newRow("marker in name") << QByteArray("A\xB6"
                                                  "B\xB6"
                                                  "0")
                                    << QByteArray("A\xB6"
                                                  "B")
                                    << true;
    // An empty name matches only a line that still has its marker and a flag, which is why the
    // empty line in the last row is refused.
    QTest::newRow("empty name") << QByteArray("\xB6"
                                              "0")
                                << QByteArray() << true;
    QTest::newRow("empty line") << QByteArray() << QByteArray() << false;
}

void TestRecordFormat::matchesOnlyNameLinesWithWrittenFlags()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, name);
    QFETCH(bool, matches);
    QCOMPARE(Record::isNameLineOf(line, name), matches);
}

KWIB_TEST_GUILESS_MAIN(TestRecordFormat)
#include "test_record_format.moc"
