/*
 * Searches the rows of a small category file with RowFilter and checks which of them it marks. The
 * answer is one flag per file row, or no value when a stop function ends the search, and
 * namesHolding turns the flags into names. A data table covers what counts as a match; the other
 * tests cover the size of the pieces searched, an unreadable flag and stopping.
 */
#include "format/Cp1250.h"
#include "table/CategoryRows.h"
#include "table/RowFilter.h"
#include "TempStartDir.h"
#include "TestMain.h"

#include <QTest>

namespace
{

// The names of the rows that hold text.
QStringList namesHolding(const CategoryRows &rows, const QString &text)
{
    // Without a stop function the search runs to its end, so the optional is read below without a
    // check.
    const std::optional<std::vector<bool>> matched = RowFilter::matchingRows(rows, text);
    QStringList names;
    for (qsizetype row = 0; row < rows.count(); ++row) {
        if (matched->at(size_t(row)))
            names.append(Cp1250::decode(rows.text(row, 0)));
    }
    return names;
}

// Digits tell texts from flags here: 0 occurs in "strony 1-40" and "PORT 10", while Mapa Europy
// has it just as its flag.
const QByteArray filteredCollection =
    kwBytes("Kolekcja znaczk\xF3w|-1\nalbum niebieski|strony 1-40\n |do uzupe\xB3nienia\n"
            "Mapa Europy|0\n | \n | \n"
            "\xA3\xD3"
            "D\x8F wios\xB3owa|0\nPORT 10|\xA3\xF3"
            "d\x9F\n | \n"
            "Zegar|-1\n | \n | \xAF\xD3\xA3TY\n");

} // namespace

class TestRowFilter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void findsTheTextAsTheSearchButtonDoes_data();
    void findsTheTextAsTheSearchButtonDoes();
    void findsATextAcrossThePiecesItSearchesIn();
    void searchesNoRowPastAnUnreadableFlag();
    void givesUpWhenStopped();
};

void TestRowFilter::findsTheTextAsTheSearchButtonDoes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("name, in another case") << "mapa" << QStringList{"Mapa Europy"};
    QTest::newRow("a description") << "STRONY" << QStringList{"Kolekcja znaczków"};
    QTest::newRow("the fourth description") << "żółty" << QStringList{"Zegar"};
    QTest::newRow("Polish capitals in the file") << "łódź" << QStringList{"ŁÓDŹ wiosłowa"};
    QTest::newRow("Polish capitals in the filter") << "ŁÓDŹ" << QStringList{"ŁÓDŹ wiosłowa"};
    // Zegar is left out because the Ó of ŻÓŁTY does not count as an o.
    QTest::newRow("in several rows") << "o"
                                     << QStringList{"Kolekcja znaczków", "Mapa Europy", "ŁÓDŹ wiosłowa"};
    // The flags "0" and "-1" are no text of a row.
    QTest::newRow("the unticked flag") << "0" << QStringList{"Kolekcja znaczków", "ŁÓDŹ wiosłowa"};
    // "strony 1-40" holds "1-" but not "-1", so a match could come from a flag alone.
    QTest::newRow("the ticked flag") << "-1" << QStringList();
    QTest::newRow("never across the marker") << u"niebieski¶strony"_qs << QStringList();
    QTest::newRow("the marker alone") << u"¶"_qs << QStringList();
    QTest::newRow("a placeholder space")
        << " " << QStringList{"Kolekcja znaczków", "Mapa Europy", "ŁÓDŹ wiosłowa", "Zegar"};
    // An empty text marks no row, rather than all of them.
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("nowhere") << "kot" << QStringList();
}

void TestRowFilter::findsTheTextAsTheSearchButtonDoes()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    QCOMPARE(namesHolding(CategoryRows(filteredCollection), text), names);
}

// The bytes are searched a piece at a time; a text begun in one piece and ended in the next is
// found, wherever the pieces end.
void TestRowFilter::findsATextAcrossThePiecesItSearchesIn()
{
    const CategoryRows rows(filteredCollection);
    for (const QString &text : {u"mapa europy"_qs, u"o"_qs, u"łódź"_qs, u"0"_qs, u"żółty"_qs}) {
        // A piece as long as the file leaves no seam, so this answer is the measure for the small
        // sizes. "mapa europy" has 11 bytes: with pieces of 1 byte it spreads over 11 of them.
        const std::vector<bool> whole = *RowFilter::matchingRows(rows, text, {}, filteredCollection.size());
        for (qsizetype piece = 1; piece <= 24; ++piece)
            QCOMPARE(*RowFilter::matchingRows(rows, text, {}, piece), whole);
    }
}

void TestRowFilter::searchesNoRowPastAnUnreadableFlag()
{
    const CategoryRows rows(kwBytes("Alfa|0\n | \n | \nAlfa 2|?\n | \n | \nAlfa 3|0\n | \n | \n"));
    // The rows end before Alfa 2, so Alfa 3 is not found either, though its own flag is readable.
    QCOMPARE(namesHolding(rows, QStringLiteral("alfa")), QStringList{"Alfa"});
}

void TestRowFilter::givesUpWhenStopped()
{
    const CategoryRows rows(filteredCollection);
    // Stopped at the first question, the search gives no value at all, not a partly filled answer.
    QVERIFY(!RowFilter::matchingRows(rows, QStringLiteral("mapa"), [] { return true; }));
    int asked = 0;
    // This function says stop from the 101st question on, and the search of so small a file has to
    // be done before that.
    QVERIFY(RowFilter::matchingRows(rows, QStringLiteral("mapa"), [&asked] { return ++asked > 100; }));
}

KWIB_TEST_GUILESS_MAIN(TestRowFilter)
#include "test_row_filter.moc"
