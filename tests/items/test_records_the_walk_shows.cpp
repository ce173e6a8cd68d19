#include "items/AddItem.h"
#include "items/ChangeItem.h"
#include "items/DeleteItem.h"
#include "TestMain.h"

#include "ItemsFixture.h"

#include <QTest>


// The list, the details and the change dialog read a file as the walk splits it; the commands that
// write must find and rewrite the records the same way, whatever line ends the file holds.
class TestRecordsTheWalkShows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void changeAndDeleteRewriteTheRecordShown_data();
    void changeAndDeleteRewriteTheRecordShown();
    void anAddedRecordReadsBackAlone_data();
    void anAddedRecordReadsBackAlone();
};

namespace
{

// What the change dialog shows for the item; nothing filled when the walk finds no record of it.
ItemFields shownFor(ItemsFixture &f, const QByteArray &item)
{
    f.session.setCurrentItem(item);
    ItemFields shown;
    fillFromCurrentRecord(f.session, f.ports, shown);
    return shown;
}

void compareFields(const ItemFields &got, const ItemFields &expected)
{
    QCOMPARE(got.name, expected.name);
    QCOMPARE(got.checked, expected.checked);
    for (size_t i = 0; i < 4; ++i)
        QCOMPARE(got.descriptions[i], expected.descriptions[i]);
}

} // namespace

void TestRecordsTheWalkShows::changeAndDeleteRewriteTheRecordShown_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("changed");
    QTest::addColumn<QByteArray>("deleted");

    // The line buffer reads "A|0", "d", "e", "B|0", the walk "A|0", "deB|0", "a3|a4".
    const QByteArray strayA = marked("A|0\r\nd\re\rB|0\r\na3|a4\r\n");
    QTest::newRow("stray CRs") << strayA + marked("B|-1\r\nb1|b2\r\nb3|b4\r\n")
                               << strayA + marked("B|-1\r\nnowy opis|b2\r\nb3|b4\r\n") << strayA;

    const QByteArray lfA = marked("A|0\na1|a2\na3|a4\n");
    const QByteArray lfC = marked("C|0\n | \n | \n");
    QTest::newRow("lone LF") << lfA + marked("B|0\nb1|x\nb3|b4\n") + lfC
                             << lfA + marked("B|-1\nnowy opis|b2\nb3|b4\n") + lfC << lfA + lfC;

    const QByteArray crA = marked("A|0\r\na\r1|a2\r\na3|a4\r\n");
    const QByteArray crC = marked("C|0\r\n | \r\n | \r\n");
    QTest::newRow("lone CR inside lines")
        << crA + marked("B|0\r\nb\r1|b2\r\nb3|b4\r\n") + crC
        << crA + marked("B|-1\r\nnowy opis|b2\r\nb3|b4\r\n") + crC << crA + crC;

    const QByteArray crCrLfA = marked("A|0\r\r\na1|a2\r\r\na3|a4\r\r\n");
    const QByteArray crCrLfC = marked("C|0\r\r\n");
    QTest::newRow("CR CR LF") << crCrLfA + marked("B|0\r\r\nb1|b2\r\r\nb3|b4\r\r\n") + crCrLfC
                              << crCrLfA + marked("B|-1\r\nnowy opis|b2\r\nb3|b4\r\n") + crCrLfC
                              << crCrLfA + crCrLfC;

    // Past the end of the file only one line is added, and only after a final line end.
    const QByteArray wholeA = marked("A|0\r\n | \r\n | \r\n");
    QTest::newRow("cut short after a final line end")
        << wholeA + marked("B|0\n") << wholeA + marked("B|-1\nnowy opis|b2") << wholeA;
    QTest::newRow("cut short without a final line end")
        << wholeA + marked("B|0\r\nb1|b2") << wholeA + marked("B|-1\r\nnowy opis|b2") << wholeA;
    QTest::newRow("cut short by a final stray CR")
        << wholeA + marked("B|0\r\nb1|b2\r") << wholeA + marked("B|-1\r\nnowy opis|b2") << wholeA;
}

void TestRecordsTheWalkShows::changeAndDeleteRewriteTheRecordShown()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, changed);
    QFETCH(QByteArray, deleted);

    ItemsFixture f;
    f.openBytes(before, {"A-", "B-"});
    const ItemFields a = shownFor(f, "A");
    QCOMPARE(a.name, QByteArray("A"));
    f.session.setCurrentItem("B");
    ItemFields typed = fields("B", true, {"nowy opis", "b2", "b3", "b4"});
    QCOMPARE(changeItem(f.session, f.presenter, f.ports, typed), DialogOutcome::Close);
    QCOMPARE(f.file(), changed);
    // Every row keeps the first description line, even a record cut short to its name line.
    const ItemFields b = shownFor(f, "B");
    QCOMPARE(b.name, QByteArray("B"));
    QVERIFY(b.checked);
    QCOMPARE(b.descriptions[0], QByteArray("nowy opis"));
    QCOMPARE(b.descriptions[1], QByteArray("b2"));
    compareFields(shownFor(f, "A"), a);

    ItemsFixture g;
    g.openBytes(before, {"A-", "B-"}, "B");
    g.ports.answers = {true};
    deleteItem(g.session, g.presenter, g.ports);
    QCOMPARE(g.file(), deleted);
    QCOMPARE(g.list(), QByteArrayList{"A-"});
    compareFields(shownFor(g, "A"), a);
    QCOMPARE(shownFor(g, "B").name, QByteArray());
    QCOMPARE(f.ports.texts() + g.ports.texts(), QStringList{"Potwierdź usunięcie pozycji \"B\""});
}

void TestRecordsTheWalkShows::anAddedRecordReadsBackAlone_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<ItemFields>("a");
    QTest::addColumn<QByteArray>("after");

    const QByteArray added = marked("D|-1\r\nd| \r\n | \r\n");
    const QByteArray strayEnd = marked("A|0\r\na1|a2\r\na3|a4\r");
    QTest::newRow("after a last line ending in a stray CR")
        << strayEnd << fields("A", false, {"a1", "a2", "a3", "a4"}) << strayEnd + '\n' + added;
    const QByteArray strayLine = marked("A|0\r\na1|a2\r\n\r");
    QTest::newRow("after a last line of only a stray CR")
        << strayLine << fields("A", false, {"a1", "a2", "", ""}) << strayLine + '\n' + added;
    // Another lone CR in the file is left as it is: it never ends a walk line.
    const QByteArray strayInside = marked("A|0\r\na\r1|a2\r\na3|a4\r");
    QTest::newRow("a stray CR inside a line stays")
        << strayInside << fields("A", false, {"a1", "a2", "a3", "a4"}) << strayInside + '\n' + added;
}

void TestRecordsTheWalkShows::anAddedRecordReadsBackAlone()
{
    QFETCH(QByteArray, before);
    QFETCH(ItemFields, a);
    QFETCH(QByteArray, after);

    ItemsFixture f;
    f.openBytes(before, {"A-"});
    compareFields(shownFor(f, "A"), a);
    QCOMPARE(addItem(f.session, f.presenter, f.ports, fields("D", true, {"d"})), DialogOutcome::Close);
    QCOMPARE(f.file(), after);
    QCOMPARE(f.list(), (QByteArrayList{"A-", "D+"}));
    compareFields(shownFor(f, "A"), a);
    compareFields(shownFor(f, "D"), fields("D", true, {"d", " ", " ", " "}));
    QCOMPARE(f.ports.texts(), QStringList{});
}

KWIB_TEST_GUILESS_MAIN(TestRecordsTheWalkShows)
#include "test_records_the_walk_shows.moc"
