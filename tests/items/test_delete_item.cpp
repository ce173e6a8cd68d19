/*
 * Checks deleteItem, which asks for confirmation, cuts the current item's three lines out of the
 * file, takes one entry off the list and clears the current item. The first tests cover deletions
 * that go through and compare the remaining bytes exactly. The others cover the ways it can stop,
 * with no item, a refusal, a missing record or a failing file, and then file, list and window must
 * be as before. The last test checks that the question shows the item's full name.
 */
#include "format/Cp1250.h"
#include "items/DeleteItem.h"
#include "TestMain.h"

#include "ItemsFixture.h"

#include <optional>
#include <QTest>

// Where a question is expected, f.ports.answers has to be filled before deleteItem is called,
// because the confirmation is answered from it during the call.
class TestDeleteItem : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void removesTheRecordAndItsEntry_data();
    void removesTheRecordAndItsEntry();
    void keepsTheOtherRecordsOfMixedLineEnds_data();
    void keepsTheOtherRecordsOfMixedLineEnds();
    void leavesEverythingWhenNotDone_data();
    void leavesEverythingWhenNotDone();
    void theConfirmationNamesTheWholeItem_data();
    void theConfirmationNamesTheWholeItem();
};

void TestDeleteItem::removesTheRecordAndItsEntry_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArrayList>("entries");
    QTest::addColumn<QByteArray>("current");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QByteArrayList>("listAfter");
    QTest::addColumn<QString>("gauge");
    // Kept apart from the gauge because the two can differ: the gauge follows the file's records,
    // the count what is listed.
    QTest::addColumn<int>("count");

    const char *abc = "A|0\n1|2\n3|4\nB|-1\n5|6\n7|8\nC|0\n | \n | \n";
    // The gauge is expected at 1/1 even though no record is left, while the count drops to 0.
    QTest::newRow("the only item") << QByteArray("A|0\n | \n | \n") << QByteArrayList{"A-"} << QByteArray("A")
                                   << QByteArray() << QByteArrayList{} << "gauge: 1/1" << 0;
    QTest::newRow("a record in the middle")
        << QByteArray(abc) << QByteArrayList{"A-", "B+", "C-"} << QByteArray("B")
        << kwBytes("A|0\n1|2\n3|4\nC|0\n | \n | \n") << QByteArrayList{"A-", "C-"} << "gauge: 2/2" << 2;
    // The list holds only B, as after a search. Deleting it empties the list, so the count is 0,
    // while the gauge shows the two records still in the file.
    QTest::newRow("after a search the progress stays")
        << QByteArray(abc) << QByteArrayList{"B+"} << QByteArray("B")
        << kwBytes("A|0\n1|2\n3|4\nC|0\n | \n | \n") << QByteArrayList{} << "gauge: 2/2" << 0;
    // The entry that stays is A+ although the remaining record has flag 0: one entry is taken off
    // the list, and the list is not rebuilt from the file.
    QTest::newRow("first of two records of one name")
        << QByteArray("A|-1\n1|2\n3|4\nA|0\n5|6\n7|8\n") << QByteArrayList{"A+", "A+"} << QByteArray("A")
        << kwBytes("A|0\n5|6\n7|8\n") << QByteArrayList{"A+"} << "gauge: 1/1" << 1;
    // B's record covers the first three lines, including "A|0", so the cut starts at the fourth
    // line and B keeps its description.
    QTest::newRow("description line that looks like a name line")
        << QByteArray("B|0\nA|0\nx|y\nA|-1\n1|2\n3|4\n") << QByteArrayList{"A+", "B-"} << QByteArray("A")
        << kwBytes("B|0\nA|0\nx|y\n") << QByteArrayList{"B-"} << "gauge: 1/1" << 1;
    // A has only two lines. Both go, and B's last line end stays as the end of the file.
    QTest::newRow("cut short, with final line end")
        << QByteArray("B|0\n | \n | \nA|0\n1|2\n") << QByteArrayList{"A-", "B-"} << QByteArray("A")
        << kwBytes("B|0\n | \n | \n") << QByteArrayList{"B-"} << "gauge: 1/1" << 1;
    // The cut reaches the end of the file even though the record is one line without a line end.
    QTest::newRow("cut short, without final line end")
        << QByteArray("B|0\n | \n | \nA|0") << QByteArrayList{"A-", "B-"} << QByteArray("A")
        << kwBytes("B|0\n | \n | \n") << QByteArrayList{"B-"} << "gauge: 1/1" << 1;
    // The list still holds X, yet the count is 0: once the file is empty the count does not follow
    // the list.
    QTest::newRow("emptied file counts none though entries remain")
        << QByteArray("A|0\n | \n | \n") << QByteArrayList{"A-", "X-"} << QByteArray("A") << QByteArray()
        << QByteArrayList{"X-"} << "gauge: 1/1" << 0;
}

void TestDeleteItem::removesTheRecordAndItsEntry()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArrayList, entries);
    QFETCH(QByteArray, current);
    QFETCH(QByteArray, after);
    QFETCH(QByteArrayList, listAfter);
    QFETCH(QString, gauge);
    QFETCH(int, count);

    ItemsFixture f;
    f.open(before, entries, current);
    f.ports.answers = {true};
    deleteItem(f.session, f.presenter, f.ports);
    // The confirmation is the only message; a successful delete reports nothing more.
    QCOMPARE(f.ports.shown.size(), 1);
    QCOMPARE(f.ports.shown[0].kind, FakePorts::Kind::Confirm);
    // The names in these rows are plain ASCII, so their bytes can be joined to the text directly.
    // Names with Polish letters need decoding, as in the last test.
    QCOMPARE(f.ports.shown[0].text, "Potwierdź usunięcie pozycji \"" + current + "\"");
    QCOMPARE(f.file(), after);
    QCOMPARE(f.list(), listAfter);
    // No current item is left, so another delete without a new selection would stop at the request
    // to mark an item.
    QCOMPARE(f.window().mid(1), (QStringList{gauge, QStringLiteral("Liczba pozycji na liście: %1").arg(count),
                                             "labels: ///", "current: "}));
    QCOMPARE(f.dir.katEntries(), QStringList{"K.kw"});
}

void TestDeleteItem::keepsTheOtherRecordsOfMixedLineEnds_data()
{
    using namespace MixedLineEnds;
    QTest::addColumn<QByteArray>("current");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QByteArrayList>("listAfter");
    // What stays must match byte for byte, so the delete may not even out the line ends of the
    // records it keeps.
    QTest::newRow("first") << QByteArray("A") << B + C << QByteArrayList{"B+", "C-"};
    QTest::newRow("between a lone LF and lone LFs") << QByteArray("B") << A + C << QByteArrayList{"A-", "C-"};
    // The record before the deleted one keeps its own line end; nothing is trimmed from the new
    // end of the file.
    QTest::newRow("last, without final line end") << QByteArray("C") << A + B << QByteArrayList{"A-", "B+"};
}

void TestDeleteItem::keepsTheOtherRecordsOfMixedLineEnds()
{
    QFETCH(QByteArray, current);
    QFETCH(QByteArray, after);
    QFETCH(QByteArrayList, listAfter);
    using namespace MixedLineEnds;
    ItemsFixture f;
    f.openBytes(A + B + C, Entries, current);
    f.ports.answers = {true};
    deleteItem(f.session, f.presenter, f.ports);
    QCOMPARE(f.ports.texts(), QStringList{"Potwierdź usunięcie pozycji \"" + current + "\""});
    QCOMPARE(f.file(), after);
    QCOMPARE(f.list(), listAfter);
}

void TestDeleteItem::leavesEverythingWhenNotDone_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("current");
    // The answer is true in the failing rows as well, so that only the fault or the missing record
    // can stop the delete.
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QList<FakePorts::Kind>>("kinds");

    using K = FakePorts::Kind;
    const QByteArray stored("A|0\n1|2\n3|4\nB|-1\n | \n | \n");
    const QString confirm = "Potwierdź usunięcie pozycji \"A\"";
    // Only the hint appears: without a current item the question is not asked, although an answer
    // is waiting.
    QTest::newRow("no current item") << stored << QByteArray() << true << int(NoFault)
                                     << QStringList{"Zaznacz pozycję do usunięcia !"}
                                     << QList<K>{K::Information};
    QTest::newRow("declined") << stored << QByteArray("A") << false << int(NoFault) << QStringList{confirm}
                              << QList<K>{K::Confirm};
    // The question comes before the result of the lookup, so the user confirms first and then
    // learns that there is no such record.
    QTest::newRow("no record: flag neither 0 nor -1")
        << QByteArray("A|1\n1|2\n3|4\nB|-1\n | \n | \n") << QByteArray("A") << true << int(NoFault)
        << QStringList{confirm, "Pozycja \"A\" nie istnieje w kategorii !"}
        << QList<K>{K::Confirm, K::Information};
    QTest::newRow("no record: behind an empty name line")
        << QByteArray("B|-1\n | \n | \n\n\n\nA|0\n1|2\n3|4\n") << QByteArray("A") << true << int(NoFault)
        << QStringList{confirm, "Pozycja \"A\" nie istnieje w kategorii !"}
        << QList<K>{K::Confirm, K::Information};
    // The walk reads B's lone CRs as no line ends, so what the line buffer takes for A's record is
    // no record the list could show.
    QTest::newRow("no record: only on the line buffer's lines")
        << QByteArray("B|0\rb1|b2\nb3|b4\rA|0\n | \n | \n") << QByteArray("A") << true << int(NoFault)
        << QStringList{confirm, "Pozycja \"A\" nie istnieje w kategorii !"}
        << QList<K>{K::Confirm, K::Information};
    // The missing file is reported only after the confirmation, as an error and not as a missing
    // record.
    QTest::newRow("file vanished") << stored << QByteArray("A") << true << int(Vanished)
                                   << QStringList{confirm, "Cannot open file %1."}
                                   << QList<K>{K::Confirm, K::Error};
    QTest::newRow("file cannot be written")
        << stored << QByteArray("A") << true << int(Unwritable)
        << QStringList{confirm, "Cannot create file %1: File too large."} << QList<K>{K::Confirm, K::Error};
}

void TestDeleteItem::leavesEverythingWhenNotDone()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, current);
    QFETCH(bool, answer);
    QFETCH(int, fault);
    QFETCH(QStringList, messages);
    QFETCH(QList<FakePorts::Kind>, kinds);

    ItemsFixture f;
    f.open(file, {"A-", "B+"}, current);
    // The category is opened first and loses its file afterwards, so the fault meets deleteItem
    // itself and not the opening.
    if (fault == Vanished)
        QVERIFY(QFile::remove(f.path()));
    const QByteArray bytes = f.file();
    const QStringList window = f.window();
    f.ports.answers = {answer};
    {
        // Writing has to work again before the checks below, so the guard lives only as long as
        // this block.
        std::optional<FileWritesFail> noWrites;
        if (fault == Unwritable)
            noWrites.emplace();
        deleteItem(f.session, f.presenter, f.ports);
    }
    // Done here because the path depends on the fixture; messages without %1 stay as they are.
    messages.replaceInStrings("%1", f.path());
    QCOMPARE(f.ports.texts(), messages);
    QList<FakePorts::Kind> shownKinds;
    for (const FakePorts::Shown &shown : f.ports.shown)
        shownKinds.append(shown.kind);
    // Compared in order, so the confirmation must come before the notice or the error.
    QCOMPARE(shownKinds, kinds);
    QCOMPARE(f.file(), bytes);
    // The current item is part of the window text, so it must survive a failed or declined delete
    // and the user can try again.
    QCOMPARE(f.window(), window);
    QCOMPARE(f.dir.katEntries(), fault == Vanished ? QStringList{} : QStringList{"K.kw"});
}

void TestDeleteItem::theConfirmationNamesTheWholeItem_data()
{
    QTest::addColumn<QByteArray>("name");
    // The quotes and tags must appear in the question as typed, neither escaped nor dropped.
    QTest::newRow("Polish letters, quotes and markup") << Cp1250::encode(u"Płyta \"CD\" <b>ż</b>");
    // The text is 19 characters, one byte each in Cp1250, so 20 copies and the 6 of KONIEC make
    // 386 bytes. A shortened name would lose KONIEC.
    QTest::newRow("longer than a list shows")
        << Cp1250::encode(u"Długa nazwa żółwia ").repeated(20) + "KONIEC";
    // 102400 / 19 is 5389 in whole numbers, so the name has 5389 * 19 + 6 = 102397 bytes, just
    // under 100 KiB.
    QTest::newRow("100 KiB") << Cp1250::encode(u"Długa nazwa żółwia ").repeated(100 * 1024 / 19) + "KONIEC";
}

// Two names alike as far as the list shows them differ in the box.
void TestDeleteItem::theConfirmationNamesTheWholeItem()
{
    QFETCH(QByteArray, name);
    ItemsFixture f;
    // Built from raw bytes because the name is already in Cp1250. B6 is the marker byte that other
    // rows write as |, and flag -1 matches the + of the entry. The character after \xB6 must not
    // be a hex digit, or it would become part of the escape.
    const QByteArray file = name + "\xB6-1\r\n \xB6 \r\n \xB6 \r\n";
    f.openBytes(file, {name + '+'}, name);
    // Declining leaves the record in place, so the checks below can also show that file and
    // current item are untouched.
    f.ports.answers = {false};
    deleteItem(f.session, f.presenter, f.ports);
    QCOMPARE(f.ports.texts(),
             QStringList{u"Potwierdź usunięcie pozycji \"%1\""_qs.arg(Cp1250::decode(name))});
    QCOMPARE(f.file(), file);
    // The session keeps the name as stored bytes; only the question shows it decoded.
    QCOMPARE(f.session.currentItem(), name);
}

KWIB_TEST_GUILESS_MAIN(TestDeleteItem)
#include "test_delete_item.moc"
