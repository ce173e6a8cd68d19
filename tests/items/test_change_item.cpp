/*
 * Checks the change dialog from opening to saving: mayOpenChangeItem guards the opening,
 * fillFromCurrentRecord loads the stored record into the dialog fields, and changeItem writes the
 * typed fields back. Each test drives a session, a presenter and fake message ports from
 * ItemsFixture, then compares the file on disk, the list and the messages. A record is three
 * lines, a name with its flag and then two lines of two descriptions. In the expected lists a name
 * is followed by + when checked (flag -1) and by - when not (flag 0).
 */
#include "format/RecordFormat.h"
#include "items/ChangeItem.h"
#include "items/DeleteItem.h"
#include "TestMain.h"

#include "ItemsFixture.h"

#include <optional>
#include <QTest>


// Every test builds its own ItemsFixture, so no file, list or current item carries over from one
// row to the next.
class TestChangeItem : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void opensOnlyWithACurrentItem();
    // Qt Test pairs a slot with the _data slot of the same name and runs it once per row, so the
    // two names must be changed together.
    void fillsFromTheStoredRecord_data();
    void fillsFromTheStoredRecord();
    void rewritesTheRecordInPlace_data();
    void rewritesTheRecordInPlace();
    void keepsTheOtherRecordsOfMixedLineEnds_data();
    void keepsTheOtherRecordsOfMixedLineEnds();
    void aFollowingDeleteFindsTheRenamedItem();
    void refusesWithoutWriting_data();
    void refusesWithoutWriting();
};

namespace
{

// What the dialog holds before a fill. It differs from what the stored records would give, so a
// row expecting Earlier proves that nothing was overwritten, not even the check mark.
const ItemFields Earlier = fields("old", true, {"o1", "o2", "o3", "o4"});

} // namespace

void TestChangeItem::opensOnlyWithACurrentItem()
{
    ItemsFixture f;
    QVERIFY(!mayOpenChangeItem(f.session, f.ports));
    QCOMPARE(f.ports.texts(FakePorts::Kind::Information),
             QStringList{"Wybierz pozycję, którą chcesz zmienić !"});
    f.session.setCurrentItem("A");
    QVERIFY(mayOpenChangeItem(f.session, f.ports));
    // Still the one message from the refused call: with a current item the check passes silently.
    QCOMPARE(f.ports.shown.size(), 1);
}

void TestChangeItem::fillsFromTheStoredRecord_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("current");
    QTest::addColumn<ItemFields>("shown");

    // A stored single space is the placeholder for an empty description and reaches the dialog as
    // that space, not as an empty text.
    QTest::newRow("placeholders shown as spaces")
        << QByteArray("A|-1\n |x\ny| \n") << QByteArray("A") << fields("A", true, {" ", "x", "y", " "});
    // Records are counted off in threes from the top. Here "A|0" is the second line of B's record,
    // so A's own record starts at the fourth line and the dialog gets its flag -1 and texts 1 to
    // 4.
    QTest::newRow("description line that looks like a name line")
        << QByteArray("B|0\nA|0\nx|y\nA|-1\n1|2\n3|4\n") << QByteArray("A")
        << fields("A", true, {"1", "2", "3", "4"});
    QTest::newRow("first of two records") << QByteArray("A|0\n1|2\n3|4\nA|-1\n5|6\n7|8\n") << QByteArray("A")
                                          << fields("A", false, {"1", "2", "3", "4"});
    // A line is split at its last marker: "K|A|0" gives the name "K|A" with flag 0, and "d|e|f"
    // gives "d|e" and "f".
    QTest::newRow("name holding the marker") << QByteArray("K|A|0\nd|e|f\n | \n") << QByteArray("K|A")
                                             << fields("K|A", false, {"d|e", "f", " ", " "});
    // Lines the file lacks give empty texts, unlike a stored placeholder, which gives a space.
    QTest::newRow("cut short without final line end")
        << QByteArray("A|-1\n1|2") << QByteArray("A") << fields("A", true, {"1", "2", "", ""});
    // The record counts as found, so the four earlier descriptions are cleared rather than kept.
    QTest::newRow("only the name line") << QByteArray("A|0\n") << QByteArray("A") << fields("A", false, {});
    // Only the flags 0 and -1 make a line the name line of a record that can be filled from.
    QTest::newRow("flag neither 0 nor -1 keeps the fields")
        << QByteArray("A|1\n1|2\n3|4\n") << QByteArray("A") << Earlier;
    QTest::newRow("record behind an empty name line keeps the fields")
        << QByteArray("B|0\n1|2\n3|4\n\n\n\nA|0\n1|2\n3|4\n") << QByteArray("A") << Earlier;
}

void TestChangeItem::fillsFromTheStoredRecord()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, current);
    QFETCH(ItemFields, shown);

    ItemsFixture f;
    // The list is left empty, so the fields can come only from the file.
    f.open(file, {}, current);
    ItemFields dialog = Earlier;
    fillFromCurrentRecord(f.session, f.ports, dialog);
    QCOMPARE(dialog.name, shown.name);
    QCOMPARE(dialog.checked, shown.checked);
    for (size_t i = 0; i < 4; ++i)
        QCOMPARE(dialog.descriptions[i], shown.descriptions[i]);
    // A fill that finds no record is silent too; the dialog just keeps what it had.
    QCOMPARE(f.ports.shown.size(), 0);
}

void TestChangeItem::rewritesTheRecordInPlace_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArrayList>("entries");
    QTest::addColumn<QByteArray>("current");
    QTest::addColumn<ItemFields>("typed");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QByteArrayList>("listAfter");
    QTest::addColumn<QString>("gauge");

    const char *abc = "A|0\n | \n | \nB|-1\n | \n | \nC|0\n | \n | \n";
    // Two descriptions are typed and the other two stay empty, so the last line is written as two
    // placeholders.
    QTest::newRow("descriptions and check mark only")
        << QByteArray(abc) << QByteArrayList{"A-", "B+", "C-"} << QByteArray("B")
        << fields("B", false, {"1", "2"}) << kwBytes("A|0\n | \n | \nB|0\n1|2\n | \nC|0\n | \n | \n")
        << QByteArrayList{"A-", "B-", "C-"} << "gauge: 3/3";
    // The file and the list are ordered independently: the record stays first in the file while
    // its entry moves behind C.
    QTest::newRow("rename moves the entry to its sorted place")
        << QByteArray(abc) << QByteArrayList{"A-", "B+", "C-"} << QByteArray("A") << fields("D", true, {})
        << kwBytes("D|-1\n | \n | \nB|-1\n | \n | \nC|0\n | \n | \n") << QByteArrayList{"B+", "C-", "D+"}
        << "gauge: 3/3";
    // An empty text becomes one space, while a text that is already blank is stored as typed: " "
    // and "" give " | ", and "  x " and "  " give "  x |  ".
    QTest::newRow("placeholders never doubled, blanks kept")
        << QByteArray("A|0\n | \n | \n") << QByteArrayList{"A-"} << QByteArray("A")
        << fields("A", false, {" ", "", "  x ", "  "}) << kwBytes("A|0\n | \n  x |  \n")
        << QByteArrayList{"A-"} << "gauge: 1/1";
    // The file checks its second record, the one that was B, but the list puts the mark on the
    // first A entry, since entries of one name cannot be told apart.
    QTest::newRow("rename to a name already shown marks the first entry of it")
        << QByteArray("A|0\n | \n | \nB|0\n | \n | \n") << QByteArrayList{"A-", "B-"} << QByteArray("B")
        << fields("A", true, {}) << kwBytes("A|0\n | \n | \nA|-1\n | \n | \n") << QByteArrayList{"A+", "A-"}
        << "gauge: 2/2";
    QTest::newRow("first of two records of one name")
        << QByteArray("A|0\n1|2\n3|4\nA|0\n5|6\n7|8\n") << QByteArrayList{"A-", "A-"} << QByteArray("A")
        << fields("A", true, {"x"}) << kwBytes("A|-1\nx| \n | \nA|0\n5|6\n7|8\n")
        << QByteArrayList{"A+", "A-"} << "gauge: 2/2";
    // Replacing every line that reads as A's name would damage B, whose first description line is
    // "A|0". Only the fourth line may become "Z|0".
    QTest::newRow("description line that looks like a name line")
        << QByteArray("B|0\nA|0\nx|y\nA|-1\n1|2\n3|4\n") << QByteArrayList{"A+", "B-"} << QByteArray("A")
        << fields("Z", false, {}) << kwBytes("B|0\nA|0\nx|y\nZ|0\n | \n | \n") << QByteArrayList{"B-", "Z-"}
        << "gauge: 2/2";
    // After the final line end one more, empty line counts as part of the record. It takes the
    // second pair of descriptions, "3| ", and gets no line end of its own.
    QTest::newRow("cut short, file ends with a line end")
        << QByteArray("A|0\n1|2\n") << QByteArrayList{"A-"} << QByteArray("A")
        << fields("A", true, {"1", "2", "3"}) << kwBytes("A|-1\n1|2\n3| ") << QByteArrayList{"A+"}
        << "gauge: 1/1";
    // Only one line can be added past the name line, so "1|2" is stored and the text 3 does not
    // reach the file. The gauge shows 1/1 beside two list entries: the five lines hold one whole
    // group of three.
    QTest::newRow("cut short to the name line, which ends with a line end")
        << QByteArray("B|0\n | \n | \nA|0\n") << QByteArrayList{"A-", "B-"} << QByteArray("A")
        << fields("A", true, {"1", "2", "3"}) << kwBytes("B|0\n | \n | \nA|-1\n1|2")
        << QByteArrayList{"A+", "B-"} << "gauge: 1/1";
    // With no line end after the name line there is no further line to fill, so only the flag
    // changes in the file.
    QTest::newRow("cut short to the name line, without line end")
        << QByteArray("B|0\n | \n | \nA|0") << QByteArrayList{"A-", "B-"} << QByteArray("A")
        << fields("A", true, {"1", "2", "3"}) << kwBytes("B|0\n | \n | \nA|-1") << QByteArrayList{"A+", "B-"}
        << "gauge: 1/1";
}

void TestChangeItem::rewritesTheRecordInPlace()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArrayList, entries);
    QFETCH(QByteArray, current);
    QFETCH(ItemFields, typed);
    QFETCH(QByteArray, after);
    QFETCH(QByteArrayList, listAfter);
    QFETCH(QString, gauge);

    ItemsFixture f;
    f.open(before, entries, current);
    // A copy, because changeItem puts placeholders into the fields it is given; typed stays as the
    // reference for the checks below.
    ItemFields dialog = typed;
    QCOMPARE(changeItem(f.session, f.presenter, f.ports, dialog), DialogOutcome::Close);
    QCOMPARE(f.ports.shown.size(), 0);
    QCOMPARE(f.file(), after);
    QCOMPARE(f.list(), listAfter);
    // The count follows the list and the gauge follows the file, so they differ in the rows cut
    // short to the name line. After a rename the new name is the current item.
    QCOMPARE(f.window().mid(1),
             (QStringList{gauge, QStringLiteral("Liczba pozycji na liście: %1").arg(entries.size()),
                          "labels: ///", "current: " + typed.name}));
    for (size_t i = 0; i < 4; ++i)
        QCOMPARE(dialog.descriptions[i], Record::withPlaceholder(typed.descriptions[i]));
    // A second file left behind by the save would show up here.
    QCOMPARE(f.dir.katEntries(), QStringList{"K.kw"});
}

// changeItem must move the session's current item to the new name. A delete straight afterwards,
// with no new selection, would otherwise look for A, which the file no longer holds.
void TestChangeItem::aFollowingDeleteFindsTheRenamedItem()
{
    ItemsFixture f;
    f.open("A|0\n | \n | \nB|0\n | \n | \n", {"A-", "B-"}, "A");
    ItemFields dialog = fields("Z", false, {});
    QCOMPARE(changeItem(f.session, f.presenter, f.ports, dialog), DialogOutcome::Close);
    f.ports.answers = {true};
    deleteItem(f.session, f.presenter, f.ports);
    // A single text also proves that the change showed nothing and that the delete found its
    // record.
    QCOMPARE(f.ports.texts(), QStringList{"Potwierdź usunięcie pozycji \"Z\""});
    QCOMPARE(f.file(), kwBytes("B|0\n | \n | \n"));
    QCOMPARE(f.list(), QByteArrayList{"B-"});
}

void TestChangeItem::keepsTheOtherRecordsOfMixedLineEnds_data()
{
    using namespace MixedLineEnds;
    QTest::addColumn<QByteArray>("current");
    QTest::addColumn<QByteArray>("after");
    // Each line of the changed record keeps its own line end; its stray CRs go with its old texts.
    QTest::newRow("stray CRs and CR CR LF") << QByteArray("A") << marked("X|0\r\n1|2\r\n | \n") + B + C;
    QTest::newRow("empty descriptions after a lone LF")
        << QByteArray("B") << A + marked("X|0\n1|2\n | \n") + C;
    // The record's last line had no line end and gets none, so the file still ends right after the
    // placeholders.
    QTest::newRow("last, without final line end") << QByteArray("C") << A + B + marked("X|0\r\n1|2\n | ");
}

void TestChangeItem::keepsTheOtherRecordsOfMixedLineEnds()
{
    QFETCH(QByteArray, current);
    QFETCH(QByteArray, after);
    using namespace MixedLineEnds;
    ItemsFixture f;
    // openBytes stores the bytes unchanged, which the mixed line ends depend on.
    f.openBytes(A + B + C, Entries, current);
    ItemFields typed = fields("X", false, {"1", "2"});
    QCOMPARE(changeItem(f.session, f.presenter, f.ports, typed), DialogOutcome::Close);
    QCOMPARE(f.ports.texts(), QStringList{});
    QCOMPARE(f.file(), after);
}

void TestChangeItem::refusesWithoutWriting_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("fault");
    // %1 stands for the file's path, which is known only once the test has built its fixture.
    QTest::addColumn<QString>("message");
    QTest::addColumn<FakePorts::Kind>("kind");
    // An empty name and a file error keep the dialog open with what was typed. A missing record
    // closes it.
    QTest::addColumn<DialogOutcome>("outcome");
    using K = FakePorts::Kind;
    const QByteArray stored("A|0\n1|2\n3|4\n");
    QTest::newRow("empty name") << stored << QByteArray() << int(NoFault) << "Musisz wpisać nazwę pozycji !"
                                << K::Information << DialogOutcome::StayOpen;
    // The message names the current item A, not the typed Z, because the lookup goes by the old
    // name.
    QTest::newRow("no record: flag neither 0 nor -1")
        << QByteArray("A|1\n1|2\n3|4\n") << QByteArray("Z") << int(NoFault)
        << "Pozycja \"A\" nie istnieje w kategorii !" << K::Information << DialogOutcome::Close;
    QTest::newRow("no record: behind an empty name line")
        << QByteArray("\n\n\nA|0\n1|2\n3|4\n") << QByteArray("Z") << int(NoFault)
        << "Pozycja \"A\" nie istnieje w kategorii !" << K::Information << DialogOutcome::Close;
    // The walk reads B's lone CRs as no line ends, so what the line buffer takes for A's record is
    // no record the list could show.
    QTest::newRow("no record: only on the line buffer's lines")
        << QByteArray("B|0\rb1|b2\nb3|b4\rA|0\n | \n | \n") << QByteArray("Z") << int(NoFault)
        << "Pozycja \"A\" nie istnieje w kategorii !" << K::Information << DialogOutcome::Close;
    QTest::newRow("file vanished") << stored << QByteArray("Z") << int(Vanished) << "Cannot open file %1."
                                   << K::Error << DialogOutcome::StayOpen;
    QTest::newRow("file cannot be written")
        << stored << QByteArray("Z") << int(Unwritable) << "Cannot create file %1: File too large."
        << K::Error << DialogOutcome::StayOpen;
}

void TestChangeItem::refusesWithoutWriting()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, name);
    QFETCH(int, fault);
    QFETCH(QString, message);
    QFETCH(FakePorts::Kind, kind);
    QFETCH(DialogOutcome, outcome);

    ItemsFixture f;
    f.open(file, {"A-", "B+"}, "A");
    // Removed only after opening, so the session still has the category open when the command
    // finds the file gone.
    if (fault == Vanished)
        QVERIFY(QFile::remove(f.path()));
    // Read after the removal, so the comparison at the end also holds for the vanished file.
    const QByteArray bytes = f.file();
    const QStringList window = f.window();
    ItemFields dialog = fields("", true, {});
    dialog.name = name;
    DialogOutcome result;
    {
        // The optional lets a single row create the guard, and the block destroys it right after
        // the command, before the checks run.
        std::optional<FileWritesFail> noWrites;
        if (fault == Unwritable)
            noWrites.emplace();
        result = changeItem(f.session, f.presenter, f.ports, dialog);
    }
    QCOMPARE(result, outcome);
    QCOMPARE(f.ports.texts(kind), QStringList{QString(message).replace("%1", f.path())});
    // The line above looks at one kind of message only; this rules out a second message of another
    // kind.
    QCOMPARE(f.ports.shown.size(), 1);
    QCOMPARE(f.file(), bytes);
    QCOMPARE(f.window(), window);
    // A failed change must not create the vanished file anew.
    QCOMPARE(f.dir.katEntries(), fault == Vanished ? QStringList{} : QStringList{"K.kw"});
}

// The class with Q_OBJECT is declared in a .cpp file, so its generated .moc has to be included
// below for the test to link.
KWIB_TEST_GUILESS_MAIN(TestChangeItem)
#include "test_change_item.moc"
