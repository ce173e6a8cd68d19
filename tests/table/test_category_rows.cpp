#include "format/Cp1250.h"
#include "table/CategoryRows.h"
#include "TempStartDir.h"
#include "TestMain.h"

#include <QTest>

namespace
{

// Each row as "+name" when ticked and "-name" when not, then its four descriptions after "|".
QStringList rowsAsRead(const CategoryRows &rows)
{
    QStringList shown;
    for (qsizetype row = 0; row < rows.count(); ++row) {
        QString line = (rows.isChecked(row) ? u'+' : u'-') + Cp1250::decode(rows.text(row, 0));
        for (int text = 1; text < CategoryRows::TextCount; ++text)
            line += u'|' + Cp1250::decode(rows.text(row, text));
        shown.append(line);
    }
    return shown;
}

} // namespace

class TestCategoryRows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aRowForEveryRecordTheWalkReads_data();
    void aRowForEveryRecordTheWalkReads();
    void aFlagThatIsNoTruthValueEndsTheRowsBeforeItsRecord();
    void findsTheRowHoldingAByte();
};

void TestCategoryRows::aRowForEveryRecordTheWalkReads_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("two records")
        << kwBytes("Kolekcja znaczk\xF3w|-1\nalbum niebieski|strony 1-40\n |do uzupe\xB3nienia\n"
                   "Mapa Europy|0\n | \n | \n")
        << QStringList{"+Kolekcja znaczków|album niebieski|strony 1-40| |do uzupełnienia",
                       "-Mapa Europy| | | | "};
    // Read as the item list reads them: numbers, and the words in any case.
    QTest::newRow("flags") << kwBytes("A|1\n | \n | \nB|true\n | \n | \nC|False\n | \n | \nD|-2\n | \n | \n")
                           << QStringList{"+A| | | | ", "+B| | | | ", "-C| | | | ", "+D| | | | "};
    QTest::newRow("last record cut short") << QByteArray("A\xB6-1\r\nopis\xB6") << QStringList{"+A|opis|||"};
    QTest::newRow("empty name line ends the walk")
        << kwBytes("A|0\n | \n | \n\nB|0\n | \n | \n") << QStringList{"-A| | | | "};
    QTest::newRow("LF line ends, a stray CR dropped") << QByteArray("Al\rfa\xB6-1\n1\xB6"
                                                                    "2\n3\xB6"
                                                                    "4\n")
                                                      << QStringList{"+Alfa|1|2|3|4"};
    // The last marker splits, as the walk splits: a name keeps its own marker.
    QTest::newRow("markers in texts")
        << kwBytes("Kolekcja|A|0\nx|y|z\n|\n") << QStringList{"-Kolekcja¶A|x¶y|z||"};
}

void TestCategoryRows::aRowForEveryRecordTheWalkReads()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, rows);
    const CategoryRows read(file);
    QCOMPARE(rowsAsRead(read), rows);
    QVERIFY(!read.flagError());
}

// As the open stops at such a flag, the table keeps the rows before it, and nothing of its record or
// after it belongs to a row.
void TestCategoryRows::aFlagThatIsNoTruthValueEndsTheRowsBeforeItsRecord()
{
    const QByteArray file = kwBytes("A|0\n | \n | \nB|nie wiem\nszukane|x\n | \nC|-1\n | \n | \n");
    const CategoryRows rows(file);
    QCOMPARE(rowsAsRead(rows), QStringList{"-A| | | | "});
    QCOMPARE(rows.flagError(),
             std::optional<QString>(QStringLiteral("'nie wiem' is not a valid boolean value")));
    QCOMPARE(rows.end(), file.indexOf("B"));
}

void TestCategoryRows::findsTheRowHoldingAByte()
{
    const QByteArray file = kwBytes("A|0\n | \n | \nB|-1\n | \n | \nC|0\n | \n | \n");
    const CategoryRows rows(file);
    QCOMPARE(rows.start(1), file.indexOf('B'));
    for (qsizetype pos = 0; pos < rows.end(); ++pos)
        QCOMPARE(rows.rowAt(pos), pos < file.indexOf('B') ? 0 : pos < file.indexOf('C') ? 1 : 2);
}

KWIB_TEST_GUILESS_MAIN(TestCategoryRows)
#include "test_category_rows.moc"
