/*
 * Checks how a chosen item's descriptions are read from the category file into the four labels,
 * and how the item's name or a label is copied to the clipboard. No window is involved: a Session,
 * an ItemListPresenter and FakePorts are set up by hand, one function is called, and the state of
 * all three is compared. The table of records pins down how the file is walked, including damaged
 * and oddly ended lines.
 */
#include "browse/ItemDetails.h"
#include "core/ItemListPresenter.h"
#include "core/Session.h"
#include "TestMain.h"

#include "BrowseFixtures.h"
#include "FakePorts.h"
#include "ShownItems.h"
#include "TempStartDir.h"

#include <QTest>

namespace
{

QList<QByteArray> labels(const ItemListPresenter &presenter)
{
    return {presenter.label(0), presenter.label(1), presenter.label(2), presenter.label(3)};
}

// The category Zbiory open with only name listed, and labels left over from an earlier item.
void prepare(Session &session, ItemListPresenter &presenter, const QByteArray &name)
{
    // Names the file without creating it, which lets the missing file test use the same setup.
    session.setCategoryFile("Zbiory.kw");
    showLoaded(presenter, {"-" + name}, 3);
    // Old texts in all four labels tell a label that was cleared from one that was never touched.
    presenter.showDescriptions({"earlier", "earlier", "earlier", "earlier"});
}

} // namespace

class TestItemDetails : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsTheFirstRecordOfTheName_data();
    void showsTheFirstRecordOfTheName();
    void missingFileLeavesTheLabelsEmpty();
    void copiesTexts_data();
    void copiesTexts();
};

// Each row gives the file's bytes, the name to look up and the four labels expected. A record is
// three lines, and a name counts only on the first of them.
void TestItemDetails::showsTheFirstRecordOfTheName_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QList<QByteArray>>("shown");

    // Four empty labels mean that no record was found. A description left empty in the file is a
    // single space instead, as the second row shows.
    const QList<QByteArray> none{"", "", "", ""};
    QTest::newRow("first record") << exampleCategory() << QByteArray("Kolekcja znaczk\xF3w")
                                  << QList<QByteArray>{"album niebieski", "strony 1-40", " ",
                                                       "do uzupe\xB3nienia"};
    QTest::newRow("texts left empty")
        << exampleCategory() << QByteArray("Mapa Europy") << QList<QByteArray>{" ", " ", " ", " "};
    QTest::newRow("two records of one name") << kwBytes("A|-1\na1|a2\na3|a4\nA|0\nb1|b2\nb3|b4\n")
                                             << QByteArray("A") << QList<QByteArray>{"a1", "a2", "a3", "a4"};
    QTest::newRow("record after an empty line")
        << kwBytes("A|0\na1|a2\na3|a4\n\n | \n | \nB|-1\nb1|b2\nb3|b4\n") << QByteArray("B")
        << QList<QByteArray>{"b1", "b2", "b3", "b4"};
    QTest::newRow("letter case counts") << kwBytes("abc|0\nl1|l2\nl3|l4\nAbc|0\nu1|u2\nu3|u4\n")
                                        << QByteArray("Abc") << QList<QByteArray>{"u1", "u2", "u3", "u4"};
    // Texts that were read before the file ends are kept, and the labels after them are emptied.
    QTest::newRow("record cut short") << kwBytes("A|0\na1|a2\na3|a4\nB|0\nb1|b2") << QByteArray("B")
                                      << QList<QByteArray>{"b1", "b2", "", ""};
    QTest::newRow("no record of that name") << exampleCategory() << QByteArray("Atlas") << none;
    QTest::newRow("description texts are no names") << kwBytes("A|0\nB|b\n | \n") << QByteArray("B") << none;
    // The walk drops a CR that does not end a line, wherever it stands.
    QTest::newRow("CR inside the name") << QByteArray("Ro\rwer\xB6-1\r\nx\ry\xB6z\r\nu\xB6w\r\r\n")
                                        << QByteArray("Rower") << QList<QByteArray>{"xy", "z", "u", "w"};
    // The lines here end in a bare LF and are still told apart. The file stops after the second
    // line, so the last two labels stay empty.
    QTest::newRow("CR right after the name") << QByteArray("Rower\r\xB6-1\nx\xB6y\n") << QByteArray("Rower")
                                             << QList<QByteArray>{"x", "y", "", ""};
    // With no separator the whole line is the name.
    QTest::newRow("name line without a marker")
        << QByteArray("Rower\r\nx\xB6y\r\n") << QByteArray("Rower") << QList<QByteArray>{"x", "y", "", ""};
    QTest::newRow("longer name of the same start")
        << kwBytes("Rowerek|0\na1|a2\na3|a4\nRower|0\nb1|b2\nb3|b4\n") << QByteArray("Rower")
        << QList<QByteArray>{"b1", "b2", "b3", "b4"};
    // The name does not end at the first separator, so this record does not answer to "A".
    QTest::newRow("a marker in the name") << kwBytes("A|B|0\na1|a2\na3|a4\n") << QByteArray("A") << none;
    // An empty name is looked up like any other and finds the record whose name line starts with
    // the separator.
    QTest::newRow("empty name") << kwBytes("A|0\na1|a2\na3|a4\n|-1\nb1|b2\nb3|b4\n") << QByteArray()
                                << QList<QByteArray>{"b1", "b2", "b3", "b4"};
}

void TestItemDetails::showsTheFirstRecordOfTheName()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, item);
    QFETCH(QList<QByteArray>, shown);
    TempStartDir dir;
    dir.writeCategory(QStringLiteral("Zbiory"), bytes);
    Session session(dir.nativePath());
    ItemListPresenter presenter;
    prepare(session, presenter, item);
    FakePorts ports;

    // Row 0 is the single entry that prepare listed.
    showItemDetails(session, presenter, ports, 0);

    // The item becomes current even when the file has no record for it, and no message is shown
    // for that either.
    QCOMPARE(session.currentItem(), item);
    QCOMPARE(labels(presenter), shown);
    QVERIFY(ports.shown.isEmpty());
}

// No category file is written, so the lookup has nothing to open. The item still becomes current,
// the old labels are cleared and no message appears.
void TestItemDetails::missingFileLeavesTheLabelsEmpty()
{
    TempStartDir dir;
    Session session(dir.nativePath());
    ItemListPresenter presenter;
    prepare(session, presenter, "Mapa Europy");
    FakePorts ports;

    showItemDetails(session, presenter, ports, 0);

    QCOMPARE(session.currentItem(), QByteArray("Mapa Europy"));
    QCOMPARE(labels(presenter), (QList<QByteArray>{"", "", "", ""}));
    QVERIFY(ports.shown.isEmpty());
}

void TestItemDetails::copiesTexts_data()
{
    QTest::addColumn<int>("label");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("writes");
    // Marks the rows that copy the current item's name; 0 to 3 are label numbers.
    const int item = -1;
    QTest::newRow("item name") << item << QByteArray("Kolekcja znaczk\xF3w")
                               << QStringLiteral("Kolekcja znaczków") << 1;
    // Nothing to copy means the clipboard is left alone: the text stays "before" and no write is
    // counted.
    QTest::newRow("no current item") << item << QByteArray() << QStringLiteral("before") << 0;
    QTest::newRow("label of one space") << 2 << QByteArray(" ") << QStringLiteral(" ") << 1;
    QTest::newRow("label with Polish letters")
        << 3 << QByteArray("do uzupe\xB3nienia") << QStringLiteral("do uzupełnienia") << 1;
    QTest::newRow("ampersand as itself") << 0 << QByteArray("A & B") << QStringLiteral("A & B") << 1;
    QTest::newRow("empty label") << 1 << QByteArray() << QStringLiteral("before") << 0;
}

void TestItemDetails::copiesTexts()
{
    QFETCH(int, label);
    QFETCH(QByteArray, text);
    QFETCH(QString, clipboard);
    QFETCH(int, writes);
    TempStartDir dir;
    Session session(dir.nativePath());
    ItemListPresenter presenter;
    // The other places hold a different text, so copying from the wrong label or from the current
    // item shows up.
    std::array<QByteArray, 4> texts{"other", "other", "other", "other"};
    if (label >= 0)
        texts[size_t(label)] = text;
    presenter.showDescriptions(texts);
    session.setCurrentItem(label < 0 ? text : QByteArray("other"));
    FakePorts ports;
    ports.clipboard = QStringLiteral("before");

    if (label < 0)
        copyCurrentItem(session, ports);
    else
        copyLabel(presenter, ports, label);

    QCOMPARE(ports.clipboard, clipboard);
    // The count tells a clipboard left alone from one that was written again with the same text.
    QCOMPARE(ports.clipboardWrites, writes);
}

KWIB_TEST_GUILESS_MAIN(TestItemDetails)
#include "test_item_details.moc"
