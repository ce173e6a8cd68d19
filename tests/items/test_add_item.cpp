/*
 * Adds items to a category file on disk and compares the whole result: the dialog's outcome, the
 * messages, the file's bytes, the list and the window's texts. Each run builds an ItemsFixture of
 * its own, so no state passes between runs. The fixture's open() sets the file and the shown list
 * separately, and some rows let the two differ to show which one the command goes by. A refusal or
 * a failed load or save must leave the window as it was.
 */
#include "items/AddItem.h"
#include "TestMain.h"

#include "ItemsFixture.h"

#include <QTest>


// Qt Test pairs slots by name: a slot ending in _data fills the table, and its partner runs once
// for each row. Renaming one of a pair means renaming the other.
class TestAddItem : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void opensOnlyWithACategory();
    void appendsTheRecordAndShowsIt_data();
    void appendsTheRecordAndShowsIt();
    void keepsTheRecordsOfMixedLineEnds();
    void refusesWithoutWriting_data();
    void refusesWithoutWriting();
    void aFailedLoadOrSaveLeavesEverything_data();
    void aFailedLoadOrSaveLeavesEverything();
};

void TestAddItem::opensOnlyWithACategory()
{
    ItemsFixture f;
    QVERIFY(!mayOpenAddItem(f.session, f.ports));
    QCOMPARE(f.ports.texts(FakePorts::Kind::Information), QStringList{"Musisz wybrać kategorię !"});
    f.session.setCategoryFile("K.kw");
    QVERIFY(mayOpenAddItem(f.session, f.ports));
    // Still the one message from the refusal, so the accepted call showed nothing.
    QCOMPARE(f.ports.shown.size(), 1);
}

// "before" stays in fixture notation because open() converts it; "after" goes through kwBytes
// because it is compared with the file's real bytes.
void TestAddItem::appendsTheRecordAndShowsIt_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArrayList>("entries");
    QTest::addColumn<ItemFields>("added");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QByteArrayList>("listAfter");
    QTest::addColumn<QString>("gauge");

    QTest::newRow("first record of an empty category")
        << QByteArray("") << QByteArrayList{} << fields("Mapa", true, {}) << kwBytes("Mapa|-1\n | \n | \n")
        << QByteArrayList{"Mapa+"} << "gauge: 1/1";
    // An empty description is stored as one blank, while typed blanks stay as they are: "x", "", "
    // ", "" become "x| " and "  | ". The list puts "a" before "B", which plain byte order would
    // not.
    QTest::newRow("sorted place, texts as typed")
        << QByteArray("B|0\n1|2\n3|4\n") << QByteArrayList{"B-"} << fields("a", false, {"x", "", "  ", ""})
        << kwBytes("B|0\n1|2\n3|4\na|0\nx| \n  | \n") << QByteArrayList{"a-", "B-"} << "gauge: 2/2";
    QTest::newRow("blanks-only name, case differs from an entry")
        << QByteArray("b|0\n1|2\n3|4\n") << QByteArrayList{"b-"} << fields("  ", true, {"1", "2", "3", "4"})
        << kwBytes("b|0\n1|2\n3|4\n  |-1\n1|2\n3|4\n") << QByteArrayList{"  +", "b-"} << "gauge: 2/2";
    // Names that differ only in case are two items, not duplicates.
    QTest::newRow("Abc beside abc") << QByteArray("abc|0\n | \n | \n") << QByteArrayList{"abc-"}
                                    << fields("Abc", true, {})
                                    << kwBytes("abc|0\n | \n | \nAbc|-1\n | \n | \n")
                                    << QByteArrayList{"abc-", "Abc+"} << "gauge: 2/2";
    // The added record takes over the missing final line end: its own last line has none either.
    QTest::newRow("joined to a last line without line end")
        << QByteArray("B|0\n1|2\n3|4") << QByteArrayList{"B-"} << fields("C", false, {})
        << kwBytes("B|0\n1|2\n3|4\nC|0\n | \n | ") << QByteArrayList{"B-", "C-"} << "gauge: 2/2";
    // The file holds A but the list does not, so a second A is accepted. The gauge then counts the
    // file's three records, the panel the two listed entries.
    QTest::newRow("name hidden by a search passes, marker kept")
        << QByteArray("A|-1\n | \n | \nB|0\n | \n | \n") << QByteArrayList{"B-"}
        << fields("A", false, {"p|q"}) << kwBytes("A|-1\n | \n | \nB|0\n | \n | \nA|0\np|q| \n | \n")
        << QByteArrayList{"A-", "B-"} << "gauge: 3/3";
}

void TestAddItem::appendsTheRecordAndShowsIt()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArrayList, entries);
    QFETCH(ItemFields, added);
    QFETCH(QByteArray, after);
    QFETCH(QByteArrayList, listAfter);
    QFETCH(QString, gauge);

    ItemsFixture f;
    f.open(before, entries, "B");
    QCOMPARE(addItem(f.session, f.presenter, f.ports, added), DialogOutcome::Close);
    QCOMPARE(f.ports.shown.size(), 0);
    QCOMPARE(f.file(), after);
    QCOMPARE(f.list(), listAfter);
    QCOMPARE(f.window().mid(1),
             (QStringList{gauge, QStringLiteral("Liczba pozycji na liście: %1").arg(listAfter.size()),
                          "labels: ///", "current: "}));
    // A save must leave no other file beside the category.
    QCOMPARE(f.dir.katEntries(), QStringList{"K.kw"});
}

void TestAddItem::keepsTheRecordsOfMixedLineEnds()
{
    using namespace MixedLineEnds;
    ItemsFixture f;
    // The bytes go in as they are, since kwBytes would write each lone LF as CR LF.
    f.openBytes(A + B + C, Entries, "B");
    QCOMPARE(addItem(f.session, f.presenter, f.ports, fields("D", false, {"1"})), DialogOutcome::Close);
    QCOMPARE(f.ports.texts(), QStringList{});
    // Joined to the last line by CR LF; the file still ends without a line end.
    QCOMPARE(f.file(), A + B + C + kwBytes("\nD|0\n1| \n | "));
    QCOMPARE(f.list(), (QByteArrayList{"A-", "B+", "C-", "D-"}));
}

void TestAddItem::refusesWithoutWriting_data()
{
    QTest::addColumn<QByteArrayList>("entries");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<DialogOutcome>("outcome");

    // B is listed but missing from the file, so the refusal rests on the list alone.
    QTest::newRow("duplicate") << QByteArrayList{"A+", "B-"} << QByteArray("B")
                               << "Pozycja \"B\" już istnieje !" << DialogOutcome::StayOpen;
    // The literal is split because "\xF3d" would be read as one hex escape. The bytes are
    // Windows-1250, and the message must show them decoded.
    QTest::newRow("duplicate in Polish") << QByteArrayList{"\xB3\xF3"
                                                           "d\x9F-"}
                                         << QByteArray("\xB3\xF3"
                                                       "d\x9F")
                                         << "Pozycja \"łódź\" już istnieje !" << DialogOutcome::StayOpen;
    QTest::newRow("empty name") << QByteArrayList{"A+"} << QByteArray() << "Musisz wpisać nazwę pozycji !"
                                << DialogOutcome::Close;
    // The duplicate check comes before the empty-name check, so the dialog stays open here instead
    // of closing.
    QTest::newRow("empty name beside an empty entry")
        << QByteArrayList{"-", "A+"} << QByteArray() << "Pozycja \"\" już istnieje !"
        << DialogOutcome::StayOpen;
}

void TestAddItem::refusesWithoutWriting()
{
    QFETCH(QByteArrayList, entries);
    QFETCH(QByteArray, name);
    QFETCH(QString, message);
    QFETCH(DialogOutcome, outcome);

    ItemsFixture f;
    const char *file = "A|-1\n | \n | \n";
    f.open(file, entries, "A");
    const QStringList window = f.window();
    ItemFields typed = fields("", true, {"1", "2", "3", "4"});
    typed.name = name;
    QCOMPARE(addItem(f.session, f.presenter, f.ports, typed), outcome);
    QCOMPARE(f.ports.texts(FakePorts::Kind::Information), QStringList{message});
    QCOMPARE(f.file(), kwBytes(file));
    QCOMPARE(f.window(), window);
}

void TestAddItem::aFailedLoadOrSaveLeavesEverything_data()
{
    QTest::addColumn<bool>("vanished");
    QTest::addColumn<QString>("error");
    QTest::newRow("file vanished") << true << "Cannot open file %1.";
    // "File too large" is the system's text for a write beyond the file size limit.
    QTest::newRow("file cannot be written") << false << "Cannot create file %1: File too large.";
}

void TestAddItem::aFailedLoadOrSaveLeavesEverything()
{
    QFETCH(bool, vanished);
    QFETCH(QString, error);

    ItemsFixture f;
    f.open("A|-1\n | \n | \n", {"A+"}, "A");
    if (vanished)
        QVERIFY(QFile::remove(f.path()));
    const QStringList window = f.window();
    DialogOutcome outcome;
    {
        // The block ends the write ban before the checks, as it holds for every file of the
        // process.
        FileWritesFail noWrites;
        outcome = addItem(f.session, f.presenter, f.ports, fields("B", false, {}));
    }
    QCOMPARE(outcome, DialogOutcome::StayOpen);
    QCOMPARE(f.ports.texts(FakePorts::Kind::Error), QStringList{error.arg(f.path())});
    QCOMPARE(f.window(), window);
    // A vanished file must not be created anew, and a failed save must not cut the old one short.
    QCOMPARE(f.file(), vanished ? QByteArray("<missing>") : kwBytes("A|-1\n | \n | \n"));
    QCOMPARE(f.dir.katEntries(), vanished ? QStringList{} : QStringList{"K.kw"});
}

KWIB_TEST_GUILESS_MAIN(TestAddItem)
#include "test_add_item.moc"
