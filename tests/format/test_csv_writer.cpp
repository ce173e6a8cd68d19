/*
 * Checks the bytes CsvWriter puts out from category records: the start, the rows, the quoting and
 * the change from Cp1250 to UTF-8. Records come from a parsed CategoryFile or from lines put
 * together by csvWriterRecord, go through addRecord with the checked state given beside them, and
 * the whole output is compared with kCsvStart plus the expected rows. The last test reads the
 * output back through rowsPythonReads instead, so the quoting is also judged by what a reader
 * makes of it.
 */
#include "format/CategoryFile.h"
#include "format/Cp1250.h"
#include "format/CsvWriter.h"
#include "TestMain.h"

#include "PythonCsv.h"
#include "TempStartDir.h"

#include <QTest>

namespace
{

// A record whose lines are the texts given, as a walk would give them.
struct CsvWriterRecord {
    QByteArray nameLine;
    QByteArray firstDescriptions;
    QByteArray secondDescriptions;

    CategoryRecord record() const { return {0, 0, {nameLine, firstDescriptions, secondDescriptions}}; }
};

CsvWriterRecord csvWriterRecord(const QByteArray &name, const QByteArray &d1 = " ",
                                const QByteArray &d2 = " ", const QByteArray &d3 = " ",
                                const QByteArray &d4 = " ")
{
    // The literal is split after \xB6 because a hex escape takes in every hex digit that follows,
    // so a 0 right behind it would become part of the escape. The name "n" gives the bytes n, B6,
    // 0.
    return {name + "\xB6"
                   "0",
            d1 + '\xB6' + d2, d3 + '\xB6' + d4};
}

// EF BB BF is the UTF-8 byte order mark; the last escape ends where it should because N is no hex
// digit.
const QByteArray kCsvStart =
    QByteArrayLiteral("\xEF\xBB\xBFNazwa,Zaznaczona,Opis 1,Opis 2,Opis 3,Opis 4\r\n");

} // namespace

class TestCsvWriter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startsWithTheMarkAndTheHeader();
    void writesOneRowARecord();
    void quotesFieldsThatNeedIt_data();
    void quotesFieldsThatNeedIt();
    void writesEveryByteAsItsCharacter();
    void pythonReadsWhatItWrites();
};

void TestCsvWriter::startsWithTheMarkAndTheHeader()
{
    CsvWriter writer;
    // Mark and header are there before any record is added, and bytes() must leave them in place
    // for takeBytes().
    QCOMPARE(writer.bytes(), kCsvStart);
    QCOMPARE(writer.takeBytes(), kCsvStart);
}

void TestCsvWriter::writesOneRowARecord()
{
    // Kept as stored: a description left empty was stored as one space and stays one.
    const CategoryFile file(kwBytes("Kolekcja znaczk\xF3w|-1\n"
                                    "album niebieski|strony 1-40\n"
                                    " |do uzupe\xB3nienia\n"
                                    "Mapa Europy|0\n"
                                    " | \n"
                                    " | \n"));
    CsvWriter writer;
    writer.reserve(200);
    // A stored flag of -1 counts as checked and gives tak; the 0 of the second record gives nie.
    for (const CategoryRecord &record : file)
        writer.addRecord(record, record.flag() == "-1");
    QCOMPARE(writer.bytes(), kCsvStart +
                                 "Kolekcja znaczków,tak,album niebieski,strony 1-40, ,do uzupełnienia\r\n"
                                 "Mapa Europy,nie, , , , \r\n");
}

void TestCsvWriter::quotesFieldsThatNeedIt_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("plain") << QByteArray("abc") << QByteArray("abc");
    QTest::newRow("spaces kept unquoted") << QByteArray("  a b  ") << QByteArray("  a b  ");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("comma") << QByteArray("a,b") << QByteArray("\"a,b\"");
    QTest::newRow("quotes doubled") << QByteArray("say \"hi\"") << QByteArray("\"say \"\"hi\"\"\"");
    QTest::newRow("a quote alone") << QByteArray("\"") << QByteArray("\"\"\"\"");
    QTest::newRow("CR") << QByteArray("a\rb") << QByteArray("\"a\rb\"");
    QTest::newRow("LF") << QByteArray("a\nb") << QByteArray("\"a\nb\"");
    QTest::newRow("semicolon and tab unquoted") << QByteArray("a;b\tc") << QByteArray("a;b\tc");
    // The d is written as \x64 since a plain d after \xF3 would be read as one more hex digit.
    QTest::newRow("Polish letters and a comma")
        << QByteArray("\xA3\xF3\x64\x9F, \x9C") << QByteArray("\"Łódź, ś\"");
}

void TestCsvWriter::quotesFieldsThatNeedIt()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, field);
    // In every column the same: the name, and each description in turn.
    for (int column = 0; column < 5; ++column) {
        QByteArrayList texts{"n", "d", "d", "d", "d"};
        texts[column] = text;
        const CsvWriterRecord written = csvWriterRecord(texts[0], texts[1], texts[2], texts[3], texts[4]);
        CsvWriter writer;
        writer.addRecord(written.record(), false);
        QByteArrayList fields{"n", "nie", "d", "d", "d", "d"};
        // The checked column stands second, so each description lies one place further on than in
        // texts: column 1 goes to field 2, while the name stays at 0.
        fields[column == 0 ? 0 : column + 1] = field;
        QCOMPARE(writer.bytes(), kCsvStart + fields.join(',') + "\r\n");
    }
}

void TestCsvWriter::writesEveryByteAsItsCharacter()
{
    // Every byte but the line ends, the quote, the comma and the marker, against the code page's
    // own decoding through QString.
    QByteArray all;
    for (int i = 1; i < 256; ++i) {
        // The marker would split the line in the wrong place, and the other four would put quotes
        // around the field, which the plain join below does not expect.
        if (i != '\r' && i != '\n' && i != '"' && i != ',' && i != 0xB6)
            all.append(char(i));
    }
    const CsvWriterRecord written = csvWriterRecord(all, all, all, all, all);
    CsvWriter writer;
    // The name line built above carries the flag 0, yet tak is expected: the word follows the
    // argument.
    writer.addRecord(written.record(), true);
    const QByteArray utf8 = Cp1250::decode(all).toUtf8();
    const QByteArrayList fields{utf8, "tak", utf8, utf8, utf8, utf8};
    QCOMPARE(writer.bytes(), kCsvStart + fields.join(',') + "\r\n");
}

void TestCsvWriter::pythonReadsWhatItWrites()
{
    const QList<CsvWriterRecord> records{
        csvWriterRecord("Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1",
                        "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF"),
        csvWriterRecord("Przecinek, \"cudzys\xB3\xF3w\"", "a\"\"b", ",", "\"", " dwie  spacje "),
        csvWriterRecord("Wiersze\r\nw \x9Crodku\rpola\n", "", "", "", ""),
        csvWriterRecord("\x80 \x84\x93 \x96\x97", "a;b", "c\td"),
    };
    CsvWriter writer;
    // The header is read back as a row like the others, without the byte order mark in front of
    // Nazwa.
    QList<QStringList> expected{{QStringLiteral("Nazwa"), QStringLiteral("Zaznaczona"),
                                 QStringLiteral("Opis 1"), QStringLiteral("Opis 2"), QStringLiteral("Opis 3"),
                                 QStringLiteral("Opis 4")}};
    for (int i = 0; i < records.size(); ++i) {
        const CategoryRecord record = records[i].record();
        const bool checked = i % 2 == 0;
        writer.addRecord(record, checked);
        QStringList row{Cp1250::decode(record.name()),
                        checked ? QStringLiteral("tak") : QStringLiteral("nie")};
        for (const QByteArrayView d : record.descriptions())
            row.append(Cp1250::decode(d));
        expected.append(row);
    }
    QString error;
    const QList<QStringList> rows = rowsPythonReads(writer.bytes(), error);
    // Checked before the rows, so that a failed read shows its own message rather than a mismatch.
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(rows, expected);
}

KWIB_TEST_GUILESS_MAIN(TestCsvWriter)
#include "test_csv_writer.moc"
