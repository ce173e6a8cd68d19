/*
 * Runs both searches over category files written to a temporary directory and checks what the user
 * then sees: item list, check marks, count, gauge and messages. A search reads the session's
 * category file, walks it in records of three lines (name with flag, then two lines of
 * descriptions) and fills the presenter with the matching records. searchMatchingCase takes the
 * text as it is, while searchIgnoringCase lowers it in place first. The category must be set in
 * the session before a search can find anything, and the file itself must stay as it was.
 */
#include "core/ItemListPresenter.h"
#include "core/Session.h"
#include "format/Cp1250.h"
#include "search/Search.h"
#include "TestMain.h"

#include "FakePorts.h"
#include "ShownItems.h"
#include "TempStartDir.h"

#include <QTest>

namespace
{

const QString Done = QStringLiteral("Szukanie zakończone !");

// Rower is checked and says "mała łódka"; ŁÓDKA is the same word in capitals; only Książka and
// Rower hold a space.
const char *const Catalogue = "Rower|-1\n"
                              "czerwony|ma\xB3\x61 \xB3\xF3\x64ka\n"
                              " | \n"
                              "Ksi\xB9\xBFka|0\n"
                              "Lem|Solaris\n"
                              " | \n"
                              "\xA3\xD3"
                              "DKA|0\n"
                              "jezioro|Wiosna\n"
                              "drewno|x\n";

struct Shown {
    QStringList names;
    QList<bool> checks;
};

Shown itemList(const ItemListPresenter &presenter)
{
    Shown shown;
    for (qsizetype i = 0; i < presenter.itemList().count(); ++i) {
        shown.names.append(presenter.itemList().displayText(i));
        shown.checks.append(presenter.itemList().isChecked(i));
    }
    return shown;
}

} // namespace

class TestSearch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void findsRecordsHoldingTheText_data();
    void findsRecordsHoldingTheText();
    void buttonLowersTheBoxForGood();
    void gaugeFollowsTheRecords_data();
    void gaugeFollowsTheRecords();
    void missingFileLeavesEverything();
    void unreadableFlagEndsTheSearchKeepingWhatWasFound();
};

void TestSearch::findsRecordsHoldingTheText_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("byButton");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<bool>>("checks");

    const QByteArray catalogue = kwBytes(Catalogue);
    // Expected names are in Polish alphabetical order, not file order: Rower comes first in the
    // catalogue but last here, and Ł sorts between K and R.
    const QStringList all{QString("Książka"), QString("ŁÓDKA"), "Rower"};
    // The flag is part of the searched name line, so 0 picks the unchecked items and, in the next
    // row, -1 the checked one.
    QTest::newRow("unchecked flag") << catalogue << "0" << false
                                    << QStringList{QString("Książka"), QString("ŁÓDKA")}
                                    << QList<bool>{false, false};
    QTest::newRow("checked flag") << catalogue << "-1" << false << QStringList{"Rower"} << QList<bool>{true};
    // The blank third lines of Rower and Książka hold spaces around the marker; none of ŁÓDKA's
    // three lines has a space.
    QTest::newRow("single space") << catalogue << " " << false << QStringList{QString("Książka"), "Rower"}
                                  << QList<bool>{false, true};
    QTest::newRow("marker alone") << catalogue << QString("¶") << false << all
                                  << QList<bool>{false, false, true};
    // Empty text matches no record, rather than every one, and ends with the nothing-found
    // message.
    QTest::newRow("empty text") << catalogue << "" << true << QStringList{} << QList<bool>{};
    // Lowering both sides lets ŁÓDKA match the name in capitals and Rower's small-letter
    // description; the two Enter rows below find one each.
    QTest::newRow("capitals by button") << catalogue << QString("ŁÓDKA") << true
                                        << QStringList{QString("ŁÓDKA"), "Rower"} << QList<bool>{false, true};
    QTest::newRow("capitals by Enter")
        << catalogue << QString("ŁÓDKA") << false << QStringList{QString("ŁÓDKA")} << QList<bool>{false};
    QTest::newRow("small letters by Enter")
        << catalogue << QString("łódka") << false << QStringList{"Rower"} << QList<bool>{true};
    QTest::newRow("description by button")
        << catalogue << "WIOSNA" << true << QStringList{QString("ŁÓDKA")} << QList<bool>{false};
    QTest::newRow("no match") << catalogue << "rower!" << true << QStringList{} << QList<bool>{};
    QTest::newRow("first line empty")
        << QByteArray("\r\n") + catalogue << "0" << false << QStringList{} << QList<bool>{};
    // A name line that is empty ends the walk: A takes lines one to three, the fourth is empty, so
    // B stays unfound despite its 0.
    QTest::newRow("empty line hides the rest") << kwBytes("A|0\n | \n | \n\nB|0\n | \n | \n") << "0" << false
                                               << QStringList{"A"} << QList<bool>{false};
    QTest::newRow("zero bytes") << QByteArray() << "0" << false << QStringList{} << QList<bool>{};
    // B has its name line only, with no line end, and is still searched, listed and checked by its
    // -1.
    QTest::newRow("record cut short, name matches")
        << kwBytes("A|0\n x|y\n | \nB|-1") << "-1" << false << QStringList{"B"} << QList<bool>{true};
    // The space is found in A's lines; the two lines B lacks are not taken as blank ones.
    QTest::newRow("missing lines never match")
        << kwBytes("A|0\n x|y\n | \nB|-1") << " " << false << QStringList{"A"} << QList<bool>{false};
    // The third record's 0 also clears the check of the first Ala, which came with -1. The name
    // ala differs in case, so it keeps its own.
    QTest::newRow("equal names take the last flag")
        << kwBytes("Ala|-1\nx| \n | \nala|-1\nx| \n | \nAla|0\nx| \n | \n") << "x" << false
        << QStringList{"Ala", "ala", "Ala"} << QList<bool>{false, true, false};
    QTest::newRow("LF line ends") << QByteArray("A\xB6-1\nx\xB6y\n \xB6 \nB\xB6\x30\n") << "-1" << false
                                  << QStringList{"A"} << QList<bool>{true};
    // CRs are dropped before matching: ab, CR, c reads as abc and so holds bc.
    QTest::newRow("a CR inside a line is not there")
        << QByteArray("A\xB6\x30\r\nab\rc\xB6 \r\n \xB6 \r\n") << "bc" << false << QStringList{"A"}
        << QList<bool>{false};
    QTest::newRow("a CR inside a line is not there for the button either")
        << QByteArray("A\xB6\x30\r\nab\rc\xB6 \r\n \xB6 \r\n") << "BC" << true << QStringList{"A"}
        << QList<bool>{false};
    QTest::newRow("a CR at the very end is not there")
        << QByteArray("A\xB6-1\r") << "-1" << false << QStringList{"A"} << QList<bool>{true};
    // These very bytes stand in the file, from the name line into the next, but each line is
    // matched by itself.
    QTest::newRow("a text never spans a line end")
        << kwBytes("A|0\nx|y\n | \n") << "0\r\nx" << false << QStringList{} << QList<bool>{};
    QTest::newRow("a text never spans a lone LF")
        << QByteArray("A\xB6\x30\nx\xB6y\n \xB6 \n") << "0\nx" << false << QStringList{} << QList<bool>{};
    QTest::newRow("found again after a record without it")
        << kwBytes("Aa|0\nx|y\n | \nB|0\nx|y\n | \nC|0\nx|a\n | \n") << "a" << false << QStringList{"Aa", "C"}
        << QList<bool>{false, false};
}

void TestSearch::findsRecordsHoldingTheText()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, text);
    QFETCH(bool, byButton);
    QFETCH(QStringList, names);
    QFETCH(QList<bool>, checks);

    TempStartDir dir;
    dir.writeCategory("Kat1", file);
    Session session(dir.nativePath());
    ItemListPresenter presenter;
    session.setCategoryFile("Kat1.kw");
    // Leaves an earlier list, current item and description behind, so the checks below show that a
    // search replaces or clears them.
    session.setCurrentItem("Rower");
    showLoaded(presenter, {"+stale"}, 3);
    presenter.showDescriptions({"czerwony"});
    FakePorts ports;

    if (byButton)
        searchIgnoringCase(session, presenter, ports, text);
    else
        searchMatchingCase(session, presenter, ports, text);

    const Shown shown = itemList(presenter);
    QCOMPARE(shown.names, names);
    QCOMPARE(shown.checks, checks);
    QCOMPARE(presenter.countText(), countPanelText(names.size()));
    QCOMPARE(ports.texts(), names.isEmpty() ? QStringList{Done} : QStringList{});
    QCOMPARE(ports.texts(FakePorts::Kind::Information).size(), ports.shown.size());
    QVERIFY(session.currentItem().isEmpty());
    QVERIFY(presenter.label(0).isEmpty());
    QCOMPARE(dir.readCategory("Kat1"), file);
    QCOMPARE(dir.katEntries(), QStringList{"Kat1.kw"});
}

void TestSearch::buttonLowersTheBoxForGood()
{
    TempStartDir dir;
    dir.writeCategory("Kat1", kwBytes(Catalogue));
    Session session(dir.nativePath());
    ItemListPresenter presenter;
    FakePorts ports;

    QString box = QString("ŁÓDKA Ż");
    // No category is set yet, still the text is lowered in place, and no message is shown.
    searchIgnoringCase(session, presenter, ports, box);
    QCOMPARE(box, QString("łódka ż"));
    QVERIFY(ports.shown.isEmpty());

    session.setCategoryFile("Kat1.kw");
    box = QString("ŁÓDKA");
    searchIgnoringCase(session, presenter, ports, box);
    QCOMPARE(box, QString("łódka"));
    QCOMPARE(itemList(presenter).names, QStringList({QString("ŁÓDKA"), "Rower"}));

    // Enter then searches for the lowered text exactly.
    searchMatchingCase(session, presenter, ports, box);
    // The exact search for łódka passes over the item named ŁÓDKA and finds only Rower's
    // description.
    QCOMPARE(itemList(presenter).names, QStringList{"Rower"});
}

void TestSearch::gaugeFollowsTheRecords_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("progress");
    // The maximum is the line count divided by three, rounded down: nine lines give 3. Progress
    // follows the records walked, found or not.
    QTest::newRow("three records") << kwBytes(Catalogue) << 3 << 3;
    QTest::newRow("no lines: full bar") << QByteArray() << 1 << 1;
    QTest::newRow("two lines") << kwBytes("A|0\n | \n") << 0 << 0;
    // Four lines give a maximum of 1, but the walk stops at the first line, so progress is 0.
    QTest::newRow("empty first line") << kwBytes("\nA|0\n | \n | \n") << 1 << 0;
    // Six lines give 2, while the walk ends at the fourth line after one record.
    QTest::newRow("records hidden behind an empty line") << kwBytes("A|0\n | \n | \n\n | \n | \n") << 2 << 1;
    // The count takes a lone CR for a line end; the walk does not.
    QTest::newRow("lone CRs") << QByteArray("A\xB6\x30\rx\xB6y\r\n \xB6 \r\n") << 1 << 1;
}

void TestSearch::gaugeFollowsTheRecords()
{
    QFETCH(QByteArray, file);
    QFETCH(int, maximum);
    QFETCH(int, progress);
    TempStartDir dir;
    dir.writeCategory("Kat1", file);
    Session session(dir.nativePath());
    ItemListPresenter presenter;
    session.setCategoryFile("Kat1.kw");
    FakePorts ports;
    // A search before, through fifty records.
    dir.writeCategory("Kat1", kwBytes("A|0\n | \n | \n").repeated(50));
    searchMatchingCase(session, presenter, ports, "zzz");
    // The gauge stands at 50 here, so a value left over from this search would show up in the
    // checks of the next one.
    QCOMPARE(presenter.searchGauge().progress(), 50);
    dir.writeCategory("Kat1", file);

    searchMatchingCase(session, presenter, ports, "zzz");
    QCOMPARE(presenter.searchGauge().maximum(), maximum);
    QCOMPARE(presenter.searchGauge().progress(), progress);
}

void TestSearch::missingFileLeavesEverything()
{
    TempStartDir dir;
    Session session(dir.nativePath());
    ItemListPresenter presenter;
    dir.writeCategory("Kat1", kwBytes(Catalogue));
    FakePorts ports;
    session.setCategoryFile("Kat1.kw");
    searchMatchingCase(session, presenter, ports, "Rower");
    const Shown found = itemList(presenter);
    QVERIFY(!found.names.isEmpty());
    const QString count = presenter.countText();
    const int progress = presenter.searchGauge().progress();
    QVERIFY(progress > 0);
    session.setCategoryFile("Brak.kw");
    session.setCurrentItem("Rower");
    presenter.showDescriptions({"", "", "opis", ""});

    // Brak.kw does not exist, so the search changes nothing: no message, and list, count, label,
    // current item and gauge all stay.
    searchMatchingCase(session, presenter, ports, "A");

    QVERIFY(ports.shown.isEmpty());
    QCOMPARE(itemList(presenter).names, found.names);
    QCOMPARE(presenter.countText(), count);
    QCOMPARE(presenter.label(2), QByteArray("opis"));
    QCOMPARE(session.currentItem(), QByteArray("Rower"));
    QCOMPARE(presenter.searchGauge().progress(), progress);
    QCOMPARE(dir.katEntries(), QStringList{"Kat1.kw"});
}

void TestSearch::unreadableFlagEndsTheSearchKeepingWhatWasFound()
{
    TempStartDir dir;
    const QByteArray file = kwBytes("A|-1\n | \n | \nA|x\n | \n | \nC|0\n | \n | \n");
    dir.writeCategory("Kat1", file);
    Session session(dir.nativePath());
    ItemListPresenter presenter;
    session.setCategoryFile("Kat1.kw");
    FakePorts ports;

    // The marker matches every record, so the walk reaches the second A and has to read its flag
    // x.
    searchMatchingCase(session, presenter, ports, QString("¶"));

    QCOMPARE(ports.texts(FakePorts::Kind::Error), QStringList{"'x' is not a valid boolean value."});
    QCOMPARE(ports.shown.size(), 1);
    const Shown shown = itemList(presenter);
    // The second A entered the list unchecked before its flag was read. The error stops the walk
    // there: the count still says 1 and C is not reached.
    QCOMPARE(shown.names, QStringList({"A", "A"}));
    QCOMPARE(shown.checks, QList<bool>({true, false}));
    QCOMPARE(presenter.countText(), countPanelText(1));
    QCOMPARE(dir.readCategory("Kat1"), file);

    // The next search starts afresh.
    searchMatchingCase(session, presenter, ports, "C");
    // The flag x is no obstacle now, since that record does not hold C and flags are read only for
    // records found.
    QCOMPARE(itemList(presenter).names, QStringList{"C"});
}

KWIB_TEST_GUILESS_MAIN(TestSearch)
#include "test_search.moc"
