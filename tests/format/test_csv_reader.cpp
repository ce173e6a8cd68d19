/*
 * Checks that CsvReader turns CSV bytes into the bytes of a category file, or into a list of
 * problems and no file bytes. Input comes from CsvWriter, from hand-written tables, from random
 * bytes and from Python's csv module, so the reader is held both to its counterpart and to foreign
 * dialects. Encoding, separator and header have to be found from the content, and each has its own
 * table. Expected files are built by categoryText, and expected problems by problem, whose rows
 * count from 1 and columns from 0.
 */
#include "format/CategoryFile.h"
#include "format/Cp1250.h"
#include "format/CsvCheckMark.h"
#include "format/CsvDialect.h"
#include "format/CsvReader.h"
#include "format/CsvWriter.h"
#include "format/RecordFormat.h"
#include "TestMain.h"

#include "PythonCsv.h"
#include "TempStartDir.h"

#include <QRandomGenerator>
#include <QTest>

namespace
{

// A category file written readably in UTF-8: "|" stands for the item marker, "\n" for CR LF.
QByteArray categoryText(const char *utf8)
{
    // The text is encoded first and passed on as a C string, so it must not contain a zero byte.
    // Tests that need other bytes build them directly.
    return kwBytes(Cp1250::encode(QString::fromUtf8(utf8)).constData());
}

CsvCategory readCsv(const QByteArray &csv)
{
    // Keeps at most ten problems, more than the tables below produce, so moreProblems stays false
    // for them.
    return CsvReader::read(csv, 10);
}

QByteArray csvOfCategory(const QByteArray &file)
{
    // A flag that readFlag cannot interpret is exported as unchecked. The files used here hold
    // only -1 and 0, so the flag comes back unchanged.
    CsvWriter writer;
    for (const CategoryRecord &record : CategoryFile(file))
        writer.addRecord(record, Record::readFlag(record.flag()).value_or(false));
    return writer.takeBytes();
}

CsvProblem problem(CsvProblem::Kind kind, qsizetype row, int column = 0, const QString &text = {})
{
    return {kind, row, column, text};
}

using Kind = CsvProblem::Kind;

} // namespace

Q_DECLARE_METATYPE(CsvProblem)

namespace QTest
{
// Lets a failed QCOMPARE print the problem's fields. QTest frees the returned string with
// delete[], which is why it is copied with qstrdup and not returned from a temporary.
template <> char *toString(const CsvProblem &p)
{
    return qstrdup(QStringLiteral("{kind %1, row %2, column %3, \"%4\"}")
                       .arg(int(p.kind))
                       .arg(p.row)
                       .arg(p.column)
                       .arg(p.text)
                       .toUtf8()
                       .constData());
}
} // namespace QTest

class TestCsvReader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void givesBackWhatTheWriterWrote_data();
    void givesBackWhatTheWriterWrote();
    void givesBackRandomCategories();
    void readsRowsAsRfc4180_data();
    void readsRowsAsRfc4180();
    void findsTheEncoding_data();
    void findsTheEncoding();
    void findsTheSeparator_data();
    void findsTheSeparator();
    void skipsOnlyARowThatNamesColumns_data();
    void skipsOnlyARowThatNamesColumns();
    void readsCheckMarks_data();
    void readsCheckMarks();
    void reportsProblemsWithSpreadsheetRows_data();
    void reportsProblemsWithSpreadsheetRows();
    void keepsTheFirstProblemsOnly();
    void anyBytesGiveACategoryFileOrProblems();
    void readsWhatPythonWritesInEachDialect_data();
    void readsWhatPythonWritesInEachDialect();
};

void TestCsvReader::givesBackWhatTheWriterWrote_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("empty category") << QByteArray();
    QTest::newRow("worked example") << categoryText("Kolekcja znaczków|-1\nalbum niebieski|strony 1-40\n"
                                                    " |do uzupełnienia\nMapa Europy|0\n | \n | \n");
    QTest::newRow("Polish letters") << categoryText(
        "Zażółć gęślą jaźń|0\nĄĆĘŁŃÓŚŹŻ|ąćęłńóśźż\n„cytat”|€ – —\n");
    QTest::newRow("commas and quotes") << categoryText("Kowalski, Jan|-1\n\"Lalka\", tom 1|a,b,c\n\"|\"\"\n");
    QTest::newRow("spaces kept") << categoryText("  dwie spacje  |0\n   |  \n x | y \n");
    // The writer separates with commas, so semicolons and tabs inside the texts must not lead the
    // reader to another separator.
    QTest::newRow("separators of other dialects") << categoryText("a;b\tc|-1\n;|\t\n; ;|x\n");
    // A name that is a single space is a name and not an empty one, so this record is valid.
    QTest::newRow("every text a space") << categoryText(" |0\n | \n | \n");
    // Polish letters take two bytes in UTF-8 and one in the category file: the name alone shrinks
    // from 100 bytes to 50. The middle text adds 70 commas and 70 quotes, which must not split the
    // field.
    QTest::newRow("long texts") << categoryText(QByteArray(QByteArray("Ł").repeated(50) + "|-1\n" +
                                                           QByteArray("ó,\"").repeated(70) + "|x\n" +
                                                           QByteArray("ź").repeated(70) + "| \n")
                                                    .constData());
}

void TestCsvReader::givesBackWhatTheWriterWrote()
{
    QFETCH(QByteArray, file);
    const CsvCategory read = readCsv(csvOfCategory(file));
    QCOMPARE(read.problems, QList<CsvProblem>{});
    QCOMPARE(read.fileBytes, file);
    QCOMPARE(read.records, CategoryFile(file).recordCount());
}

void TestCsvReader::givesBackRandomCategories()
{
    // Any byte a stored text can hold: all but the line ends and the marker, quotes and separators
    // more often than chance would give them.
    QByteArray alphabet(",;\t\"\"  ");
    for (int i = 0; i < 256; ++i) {
        if (i != '\r' && i != '\n' && i != 0xB6)
            alphabet.append(char(i));
    }
    // The fixed seed gives the same categories on each run, so a failure can be repeated.
    QRandomGenerator random(2024);
    const auto text = [&](int least) {
        // The length runs from least to 11, as the upper bound is excluded. Length 0 is turned
        // into a space, the stored form of an empty description; without that the file could not
        // come back byte for byte. Names ask for at least 1.
        QByteArray t(random.bounded(least, 12), Qt::Uninitialized);
        for (char &c : t)
            c = alphabet[random.bounded(int(alphabet.size()))];
        return t.isEmpty() ? QByteArray(" ") : t;
    };
    for (int run = 0; run < 200; ++run) {
        QByteArray file;
        // Draws 0 to 5 records, so the empty category takes part as well.
        for (int record = random.bounded(6); record > 0; --record)
            file += text(1) + '\xB6' + (random.bounded(2) ? "-1" : "0") + "\r\n" + text(0) + '\xB6' +
                    text(0) + "\r\n" + text(0) + '\xB6' + text(0) + "\r\n";
        const CsvCategory read = readCsv(csvOfCategory(file));
        QCOMPARE(read.problems, QList<CsvProblem>{});
        QCOMPARE(read.fileBytes, file);
    }
}

void TestCsvReader::readsRowsAsRfc4180_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QByteArray>("file");
    const QByteArray ab = categoryText("a|0\n | \n | \nb|-1\n | \n | \n");
    QTest::newRow("CR LF") << QByteArray("a,nie\r\nb,tak\r\n") << ab;
    QTest::newRow("LF") << QByteArray("a,nie\nb,tak\n") << ab;
    QTest::newRow("CR") << QByteArray("a,nie\rb,tak\r") << ab;
    QTest::newRow("no final line end") << QByteArray("a,nie\r\nb,tak") << ab;
    // Blank lines are dropped only at the end. Between items they are a problem, as "empty rows
    // between items" shows.
    QTest::newRow("blank lines at the end") << QByteArray("a,nie\r\nb,tak\r\n\r\n\n\r") << ab;
    QTest::newRow("empty rows at the end") << QByteArray("a,nie\nb,tak\n,,,,,\n,\n") << ab;
    QTest::newRow("quoted fields") << QByteArray("\"a\",\"nie\"\n\"b\",\"tak\"\n") << ab;
    // The name alone is enough: "a" gives an unchecked item with four descriptions stored as
    // spaces. "c,nie,x,y,z" fills three of them and leaves the fourth a space.
    QTest::newRow("missing columns") << QByteArray("a\nb,tak,x\nc,nie,x,y,z\n")
                                     << categoryText("a|0\n | \n | \nb|-1\nx| \n | \nc|0\nx|y\nz| \n");
    // Columns after the sixth are dropped but must still be parsed. The line end inside "6,\n7" is
    // quoted, so it does not start a new row before b.
    QTest::newRow("extra columns ignored") << QByteArray("a,tak,1,2,3,4,5,\"6,\n7\"\nb,nie,,,,,\"\"\"\"\n")
                                           << categoryText("a|-1\n1|2\n3|4\nb|0\n | \n | \n");
    // Inside quotes two quotes stand for one: a field of four quotes is a single quote and a field
    // of six is two.
    QTest::newRow("separators and quotes in quotes")
        << QByteArray("\"a,b\",nie,\"say \"\"hi\"\"\",\"\"\"\",\"\"\"\"\"\",\"x\"\"\"\n")
        << categoryText("a,b|0\nsay \"hi\"|\"\n\"\"|x\"\n");
    // The closing quote does not end the field, only the separator does: "a" in quotes followed by
    // b c gives "ab c", and an empty quoted text followed by x gives "x".
    QTest::newRow("text after a closing quote joins the field")
        << QByteArray("\"a\"b c,nie,\"\"x\n") << categoryText("ab c|0\nx| \n | \n");
    // A quote opens a quoted field only as its first character. In the third field a space comes
    // first, so both quotes are kept as text.
    QTest::newRow("a quote inside an unquoted field is a quote")
        << QByteArray("a\"b,nie, \"c\"\n") << categoryText("a\"b|0\n \"c\"| \n | \n");
    // Names keep their outer spaces, but the check mark is read without them: " nie " means
    // unchecked.
    QTest::newRow("spaces are text") << QByteArray(" a , nie , \n") << categoryText(" a |0\n | \n | \n");
    // The category file is written over the CSV file's own bytes until it would outgrow them.
    QTest::newRow("short rows outgrow the file's bytes")
        << QByteArray("Nazwa,Zaznaczona\n" + QByteArray("x\n").repeated(2000))
        << categoryText(QByteArray("x|0\n | \n | \n").repeated(2000).constData());
    QTest::newRow("only a header") << QByteArray("Nazwa,Zaznaczona\r\n") << QByteArray();
    QTest::newRow("nothing at all") << QByteArray() << QByteArray();
    QTest::newRow("only blank lines") << QByteArray("\r\n\r\n") << QByteArray();
}

void TestCsvReader::readsRowsAsRfc4180()
{
    QFETCH(QByteArray, csv);
    QFETCH(QByteArray, file);
    // In the row of 2000 short lines each "x\n" takes 2 bytes and its record 15, so about 4000
    // bytes of input grow to 30000. This makes the result leave the input's own bytes partway
    // through.
    const CsvCategory read = readCsv(csv);
    QCOMPARE(read.problems, QList<CsvProblem>{});
    QCOMPARE(read.fileBytes, file);
}

void TestCsvReader::findsTheEncoding_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QByteArray>("file");
    const QByteArray lodz = categoryText("Łódź|0\n | \n | \n");
    QTest::newRow("UTF-8 without a byte order mark") << QByteArray("Łódź,nie\n") << lodz;
    // The mark itself must not become part of the first name.
    QTest::newRow("UTF-8 with a byte order mark") << QByteArray("\xEF\xBB\xBF\xC5\x81ódź,nie\n") << lodz;
    // A3 cannot begin a character in UTF-8, so the whole file is read as Windows-1250.
    QTest::newRow("Windows-1250") << QByteArray("\xA3\xF3\x64\x9F,nie\n") << lodz;
    // "ĆŚ" in Windows-1250 is the bytes C6 8C, which are valid UTF-8 for another letter: the rest of
    // the file shows it is not UTF-8.
    QTest::newRow("Windows-1250 holding a valid UTF-8 pair")
        << QByteArray("\xC6\x8C,nie\n\xA3\xF3\x64\x9F,nie\n")
        << categoryText("ĆŚ|0\n | \n | \nŁódź|0\n | \n | \n");
    // The mark settles the encoding as UTF-8, and one bad byte does not overturn it. F3 followed
    // by a plain d is no UTF-8 character, so it alone is read as Windows-1250 ó, while C5 81 and
    // C5 BA stay Ł and ź.
    QTest::newRow("a stray byte after a byte order mark")
        << QByteArray("\xEF\xBB\xBF\xC5\x81\xF3\x64\xC5\xBA,nie\n") << lodz;
    // U+0081 and U+0098 are encoded back to the bytes 81 and 98, and not reported as outside the
    // code page.
    QTest::newRow("the unassigned bytes of the code page as C1 controls")
        << QByteArray("a\xC2\x81\xC2\x98,nie\n")
        << QByteArray("a\x81\x98\xB6"
                      "0\r\n \xB6 \r\n \xB6 \r\n");
}

void TestCsvReader::findsTheEncoding()
{
    QFETCH(QByteArray, csv);
    QFETCH(QByteArray, file);
    const CsvCategory read = readCsv(csv);
    QCOMPARE(read.problems, QList<CsvProblem>{});
    QCOMPARE(read.fileBytes, file);
}

void TestCsvReader::findsTheSeparator_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<char>("separator");
    QTest::newRow("comma") << QByteArray("a,b,c\nd,e,f\n") << ',';
    QTest::newRow("semicolon") << QByteArray("a;b;c\nd;e;f\n") << ';';
    QTest::newRow("tab") << QByteArray("a\tb\tc\nd\te\tf\n") << '\t';
    // Each of the four rows has exactly one semicolon, while the commas number 0, 2, 0 and 1.
    QTest::newRow("commas in the texts of a semicolon file")
        << QByteArray("Tytuł;Stan\nKowalski, Jan, Adam;tak\nNowak;nie\nLalka, tom 1;nie\n") << ';';
    // The first row has two semicolons and two commas and so decides nothing; the later rows have
    // two commas each and no semicolon.
    QTest::newRow("semicolons in the texts of a comma file")
        << QByteArray("a;b;c,tak,x\nd,nie,y\ne,nie,z\n") << ',';
    QTest::newRow("separators in quotes do not count")
        << QByteArray("\"a;b;c;d\",tak\n\"e;\nf;g\",nie\n") << ',';
    // With no separator anywhere the comma is the default.
    QTest::newRow("one column") << QByteArray("a\nb\n") << ',';
    QTest::newRow("after a byte order mark") << QByteArray("\xEF\xBB\xBFx;y\n") << ';';
}

void TestCsvReader::findsTheSeparator()
{
    QFETCH(QByteArray, csv);
    QFETCH(char, separator);
    QCOMPARE(CsvDialect::of(csv).separator, separator);
}

void TestCsvReader::skipsOnlyARowThatNamesColumns_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QByteArray>("file");
    // These rows turn on the second field of the first row. "Zaznaczona" and "Stan" are not check
    // marks, so the row is a header and is skipped; "tak", an empty field or no second field at
    // all make it an item.
    const QByteArray item = categoryText("Lalka|-1\nPrus| \n | \n");
    QTest::newRow("the writer's header")
        << QByteArray("\xEF\xBB\xBFNazwa,Zaznaczona,Opis 1,Opis 2,Opis 3,Opis 4\r\n"
                      "Lalka,tak,Prus, , , \r\n")
        << item;
    QTest::newRow("a spreadsheet's header") << QByteArray("Tytuł;Stan;Uwagi\nLalka;tak;Prus\n") << item;
    QTest::newRow("a first row that is an item") << QByteArray("Lalka;tak;Prus\n") << item;
    QTest::newRow("a first row with an empty check mark")
        << QByteArray("Lalka;;Prus\n") << categoryText("Lalka|0\nPrus| \n | \n");
    QTest::newRow("a first row of one column is an item")
        << QByteArray("Lalka\n") << categoryText("Lalka|0\n | \n | \n");
}

void TestCsvReader::skipsOnlyARowThatNamesColumns()
{
    QFETCH(QByteArray, csv);
    QFETCH(QByteArray, file);
    const CsvCategory read = readCsv(csv);
    QCOMPARE(read.problems, QList<CsvProblem>{});
    QCOMPARE(read.fileBytes, file);
}

void TestCsvReader::readsCheckMarks_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<int>("checked");
    // The column holds 1 for checked, 0 for unchecked and -1 for refused. Letter case and outer
    // blanks do not matter here, as "TAK" and " tak " show.
    for (const char *word :
         {"tak", "TAK", "Tak", "x", "X", "1", "-1", "true", "TRUE", "prawda", "PRAWDA", " tak "})
        QTest::addRow("checked \"%s\"", word) << QByteArray(word) << 1;
    // FAŁSZ needs case folding beyond ASCII, because Ł has to match ł. An empty mark means
    // unchecked and is not an error.
    for (const char *word : {"", "nie", "NIE", "0", "false", "False", "fałsz", "FAŁSZ", "Fałsz", "\tnie"})
        QTest::addRow("not checked \"%s\"", word) << QByteArray(word) << 0;
    // The whole field must be a known word. Numbers are not evaluated, so "+1" and "-0" are
    // refused although "1", "-1" and "0" are accepted.
    for (const char *word : {"tak nie", "2", "-0", "yes", "y", "no", "n", "+1", "takk", "fałsz!", "xx"})
        QTest::addRow("refused \"%s\"", word) << QByteArray(word) << -1;
}

void TestCsvReader::readsCheckMarks()
{
    QFETCH(QByteArray, field);
    QFETCH(int, checked);
    const std::optional<bool> expected = checked < 0 ? std::nullopt : std::optional<bool>(checked == 1);
    QCOMPARE(CsvCheckMark::read(Cp1250::encode(QString::fromUtf8(field))), expected);
    // And as a spreadsheet's field, in UTF-8, after a first row that is an item.
    const CsvCategory read = readCsv("a,tak\nb," + field + '\n');
    // A refused word is reported for row 2, column 1, with its text decoded from UTF-8. The row
    // before it holds an item, as an unknown mark in the first row would make that row a header.
    if (!expected) {
        QCOMPARE(read.problems,
                 QList<CsvProblem>{problem(Kind::UnknownCheckMark, 2, 1, QString::fromUtf8(field))});
        return;
    }
    QCOMPARE(read.problems, QList<CsvProblem>{});
    QCOMPARE(read.fileBytes, categoryText(*expected ? "a|-1\n | \n | \nb|-1\n | \n | \n"
                                                    : "a|-1\n | \n | \nb|0\n | \n | \n"));
}

void TestCsvReader::reportsProblemsWithSpreadsheetRows_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QList<CsvProblem>>("problems");
    // The skipped header still counts as row 1, so the nameless item is row 3, the number a
    // spreadsheet shows.
    QTest::newRow("empty name, the header counted") << QByteArray("Nazwa,Zaznaczona\na,tak\n,tak,opis\n")
                                                    << QList<CsvProblem>{problem(Kind::EmptyName, 3)};
    // Rows are counted, not lines: b's row spans three lines and the next one is still row 3.
    // Unlike outer spaces, the line ends in the mark are not ignored, so "tak\n\n" is refused and
    // reported as it stands.
    QTest::newRow("a row of quoted line ends is one row")
        << QByteArray("a,tak,\"x\"\nb,\"tak\n\n\",y\n,nie\n")
        << QList<CsvProblem>{problem(Kind::UnknownCheckMark, 2, 1, "tak\n\n"), problem(Kind::EmptyName, 3)};
    // Only the first row can be a header. The same two words in row 2 are an item with an unknown
    // check mark.
    QTest::newRow("a later row naming columns is an item")
        << QByteArray("Lalka;tak;Prus\nTytuł;Stan\n")
        << QList<CsvProblem>{problem(Kind::UnknownCheckMark, 2, 1, "Stan")};
    // A line end in a text would break the record's three lines. The CR LF in the name gives one
    // problem and not two, and the description is still examined after the name has failed.
    QTest::newRow("line ends in the name and a description")
        << QByteArray("\"a\r\nb\",nie,\"c\rd\"\n")
        << QList<CsvProblem>{problem(Kind::LineEnd, 1), problem(Kind::LineEnd, 1, 2)};
    // The marker would split the text in two when the category is read, so it is refused in the
    // name and in the last column, 5, alike.
    QTest::newRow("the item marker in UTF-8")
        << QByteArray("a¶b,nie,,,,¶\n")
        << QList<CsvProblem>{problem(Kind::ItemMarker, 1), problem(Kind::ItemMarker, 1, 5)};
    QTest::newRow("the item marker in Windows-1250")
        << QByteArray("\xA3\xF3\x64\x9F,nie,a\xB6\n") << QList<CsvProblem>{problem(Kind::ItemMarker, 1, 2)};
    // One problem is given per field, with its first foreign character: П stands for the whole of
    // "Привет". The emoji is reported complete, not as half of a surrogate pair.
    QTest::newRow("characters the code page lacks")
        << QByteArray("Привет,nie,ok,😀\nñ,tak\n")
        << QList<CsvProblem>{problem(Kind::OutsideCodePage, 1, 0, "П"),
                             problem(Kind::OutsideCodePage, 1, 3, "😀"),
                             problem(Kind::OutsideCodePage, 2, 0, "ñ")};
    QTest::newRow("an unknown check mark, whose bytes the rest of its row is written over")
        << QByteArray("Nazwa,Zaznaczona\na,może," + QByteArray(40, 'd') + "\n")
        << QList<CsvProblem>{problem(Kind::UnknownCheckMark, 2, 1, "może")};
    // Both faults of a row are listed, in column order.
    QTest::newRow("an unknown check mark and an empty name in one row")
        << QByteArray("a,tak\n,może\n")
        << QList<CsvProblem>{problem(Kind::EmptyName, 2), problem(Kind::UnknownCheckMark, 2, 1, "może")};
    // A row of separators only is as empty as a blank line. The blank line after b ends the file
    // and is not reported.
    QTest::newRow("empty rows between items")
        << QByteArray("a,tak\n\n,,,\nb,nie\n\n")
        << QList<CsvProblem>{problem(Kind::EmptyRow, 2), problem(Kind::EmptyRow, 3)};
    // The open quote takes in the rest of the file, so "c,tak" is not a row of its own. The
    // problem carries the row where the quote was opened, and the empty row before it is still
    // listed.
    QTest::newRow("an unclosed quote, after an empty row")
        << QByteArray("a,tak\n\n\"b,nie\nc,tak\n")
        << QList<CsvProblem>{problem(Kind::EmptyRow, 2), problem(Kind::UnclosedQuote, 3)};
    QTest::newRow("an unclosed quote in a later field")
        << QByteArray("a,tak\nb,nie,\"x\n") << QList<CsvProblem>{problem(Kind::UnclosedQuote, 2)};
    QTest::newRow("an unclosed quote in the first row")
        << QByteArray("\"") << QList<CsvProblem>{problem(Kind::UnclosedQuote, 1)};
}

void TestCsvReader::reportsProblemsWithSpreadsheetRows()
{
    QFETCH(QByteArray, csv);
    QFETCH(QList<CsvProblem>, problems);
    const CsvCategory read = readCsv(csv);
    QCOMPARE(read.problems, problems);
    QVERIFY(!read.moreProblems);
    // Nothing to save while a problem stands, however many rows were good.
    QCOMPARE(read.fileBytes, QByteArray());
}

void TestCsvReader::keepsTheFirstProblemsOnly()
{
    QByteArray csv("a,tak\n");
    // Rows 2 to 13 lack a name except row 7, which makes eleven problems. With a limit of 10 the
    // list ends at row 12 and moreProblems is set; with a limit of 11 it is exactly full and
    // nothing more remains.
    for (int row = 2; row <= 13; ++row)
        csv += row == 7 ? QByteArray("b,nie\n") : QByteArray(",nie\n");
    QList<CsvProblem> firstTen;
    for (int row = 2; row <= 12; ++row) {
        if (row != 7)
            firstTen.append(problem(Kind::EmptyName, row));
    }
    const CsvCategory ten = CsvReader::read(csv, 10);
    QCOMPARE(ten.problems, firstTen);
    QVERIFY(ten.moreProblems);
    const CsvCategory all = CsvReader::read(csv, 11);
    QCOMPARE(all.problems, firstTen + QList<CsvProblem>{problem(Kind::EmptyName, 13)});
    QVERIFY(!all.moreProblems);
}

void TestCsvReader::anyBytesGiveACategoryFileOrProblems()
{
    // Bytes a CSV reader must look at twice, among a few letters, in any order.
    static const char letters[] = "\"\",;\t\r\nab \xB6\xC5\x82\xC2\xE2\x80\x9E\xF0\x9F\x98\x80\xEF\xBB\xBF\0";
    // The length comes from sizeof, as the array ends in a deliberate zero byte that belongs to
    // the alphabet; only the terminator after it is left out.
    const QByteArray alphabet(letters, sizeof letters - 1);
    QRandomGenerator random(1250);
    for (int run = 0; run < 2000; ++run) {
        // The first 1900 runs are shorter than 60 bytes, where a file without problems is more
        // likely; the last 100 reach up to 2999. Bytes are drawn singly, so characters of several
        // bytes are often cut or mixed.
        QByteArray csv(random.bounded(run < 1900 ? 60 : 3000), Qt::Uninitialized);
        for (char &c : csv)
            c = alphabet[random.bounded(int(alphabet.size()))];
        const CsvCategory read = CsvReader::read(csv, 10);
        if (!read.problems.isEmpty()) {
            QCOMPARE(read.fileBytes, QByteArray());
            continue;
        }
        // Whole records of three lines, each line two texts joined by one marker.
        const CategoryFile file(read.fileBytes);
        QCOMPARE(file.recordCount(), read.records);
        // Three lines per record also rules out leftover lines after the last one, which the
        // record count alone might not show.
        QCOMPARE(file.bufferLines(), 3 * read.records);
        for (const CategoryRecord &record : file) {
            QVERIFY(!record.name().isEmpty());
            QVERIFY(record.flag() == "-1" || record.flag() == "0");
            // A second marker in a line would move the boundary between its two descriptions.
            QCOMPARE(record.lines[1].count('\xB6'), 1);
            QCOMPARE(record.lines[2].count('\xB6'), 1);
        }
    }
}

void TestCsvReader::readsWhatPythonWritesInEachDialect_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("options");
    QTest::newRow("semicolon") << QStringLiteral("utf-8") << QStringLiteral("delimiter=';'");
    QTest::newRow("tab") << QStringLiteral("utf-8") << QStringLiteral("dialect='excel-tab'");
    QTest::newRow("quoting all") << QStringLiteral("utf-8") << QStringLiteral("quoting=csv.QUOTE_ALL");
    QTest::newRow("Excel with a byte order mark")
        << QStringLiteral("utf-8-sig") << QStringLiteral("dialect='excel'");
    QTest::newRow("Windows-1250, semicolon") << QStringLiteral("cp1250") << QStringLiteral("delimiter=';'");
    // The unix dialect ends lines with LF and would quote each field by itself, so minimal quoting
    // is asked for explicitly.
    QTest::newRow("Unix line ends, minimal quoting")
        << QStringLiteral("utf-8") << QStringLiteral("dialect='unix', quoting=csv.QUOTE_MINIMAL");
    QTest::newRow("CR line ends, quoting non-numeric")
        << QStringLiteral("utf-8") << QStringLiteral("lineterminator='\\r', quoting=csv.QUOTE_NONNUMERIC");
}

void TestCsvReader::readsWhatPythonWritesInEachDialect()
{
    QFETCH(QString, encoding);
    QFETCH(QString, options);
    // "Przeczytana" is no check mark, so the first row is skipped and three records remain. The
    // rows have 4, 6, 2 and 7 columns, which covers missing and surplus fields, and their texts
    // contain the separators of the other dialects.
    const QList<QStringList> rows{
        {QStringLiteral("Tytuł"), QStringLiteral("Przeczytana"), QStringLiteral("Autor"),
         QStringLiteral("Wydawca")},
        {QStringLiteral("Lalka, tom 1"), QStringLiteral("TAK"), QStringLiteral("Bolesław \"Prus\""),
         QString(), QStringLiteral("Kraków; 1890"), QStringLiteral("półka\t3")},
        {QStringLiteral("Zażółć gęślą jaźń"), QStringLiteral("Fałsz")},
        {QStringLiteral(" spacje "), QString(), QStringLiteral(" "), QStringLiteral("„cytat” – €"),
         QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("nadmiarowa kolumna")},
    };
    QString error;
    const QByteArray csv = csvPythonWrites(rows, encoding, options, error);
    // Checked before the bytes are read, so that a failure on Python's side is not mistaken for
    // one of the reader.
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const CsvCategory read = readCsv(csv);
    QCOMPARE(read.problems, QList<CsvProblem>{});
    QCOMPARE(read.records, 3);
    // Empty fields become single spaces, as after Prus, and an empty check mark becomes 0. The
    // outer spaces of " spacje " are kept, and its seventh column is gone.
    QCOMPARE(read.fileBytes, categoryText("Lalka, tom 1|-1\nBolesław \"Prus\"| \nKraków; 1890|półka\t3\n"
                                          "Zażółć gęślą jaźń|0\n | \n | \n"
                                          " spacje |0\n |„cytat” – €\nx|y\n"));
}

KWIB_TEST_GUILESS_MAIN(TestCsvReader)
#include "test_csv_reader.moc"
