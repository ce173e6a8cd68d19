/*
 * Drives ChangeItemDialog through its widgets: a fixture sets up a category file, an item is
 * chosen, and the dialog is started, typed into and closed by its buttons. Afterwards the tests
 * compare the file's bytes, the list, the session's current item and the messages. The first
 * callback given to showAndRun calls start() and the second plays the user, so the steps store
 * what they see in locals and the checks follow once showAndRun has returned. An item has to be
 * chosen before start(), or the dialog isn't shown.
 */
#include "format/Cp1250.h"
#include "items/ChangeItemDialog.h"
#include "items/ItemMessages.h"
#include "TestMain.h"

#include "MainWindowFixture.h"

#include <QTest>

namespace
{

// The order matters: typed, opened and fieldsAfter are matched to these names by position, entry 0
// being the name and 1 to 4 the descriptions as they follow in the record.
const char *const Fields[] = {"nameBox", "descriptionBox1", "descriptionBox2", "descriptionBox3",
                              "descriptionBox4"};

QStringList fieldTexts(QWidget *dialog)
{
    QStringList texts;
    for (const char *field : Fields)
        texts.append(textOf(dialog, field));
    return texts;
}

// Two records of three lines each: name and flag, then two lines of two descriptions. Flag 0 opens
// unticked and is listed as Alfa-, -1 opens ticked and is listed as Beta+. Alfa's fourth
// description is the single space that stands for an empty one.
const char *const TwoItems = "Alfa|0\na1|a2\na3| \nBeta|-1\nb1|b2\nb3|b4\n";

// Polish words ending in a mark of their own, so a cut anywhere shows.
QByteArray longText(qsizetype length)
{
    const QByteArray end = "KONIEC";
    // The phrase has 18 characters of one byte each in Cp1250, so length / 18 + 1 repeats cover
    // the length. For 320 that is 18 repeats or 324 bytes, cut to 314, and the 6 bytes of the
    // ending make 320. A length below 6 can't be met.
    QByteArray words = Cp1250::encode(u"Zażółć gęślą jaźń ").repeated(length / 18 + 1);
    words.truncate(length - end.size());
    return words + end;
}

using Keys = QList<QKeySequence>;

} // namespace

// QTest runs the private slots as tests, except that one ending in _data fills the rows for the
// slot it is named after. Q_OBJECT in a .cpp file needs the .moc include at the end.
class TestChangeItemDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsItsFixedTexts_data();
    void showsItsFixedTexts();
    void opensFilledAndWritesTheEdits_data();
    void opensFilledAndWritesTheEdits();
    void anulujWritesNothing();
    void emptyNameKeepsTheDialogOpen();
    void withoutARecordTheFieldsKeepWhatTheyHeld();
    void keepsAStoredNameLongerThanTheLimitWhole();
    void storesTheWholeTextOrWhatThePersonMadeOfIt_data();
    void storesTheWholeTextOrWhatThePersonMadeOfIt();
    void needsACurrentItem();
};

void TestChangeItemDialog::opensFilledAndWritesTheEdits_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<bool>("tick");
    // Holds only what follows the changed record; the test builds that record itself from
    // fieldsAfter and tick.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("fieldsAfter");
    QTest::addColumn<QStringList>("list");

    // A null entry leaves its field untouched; an empty one empties it.
    QTest::newRow("rename and tick, an emptied description becomes the placeholder")
        << QStringList{"Żaba", QString(), QString(), "", QString()} << true
        << kwBytes("Beta|-1\nb1|b2\nb3|b4\n") << QStringList{"Żaba", "a1", "a2", " ", " "}
        << QStringList{"Beta+", "Żaba+"};
    // ¶ is byte B6 in Cp1250, the separator itself, so the second line is expected to start with
    // B6, x, space, B6: the text goes out unescaped and keeps its trailing space.
    QTest::newRow("descriptions only, the placeholder left as shown")
        << QStringList{QString(), "¶x ", QString(), QString(), QString()} << false
        << kwBytes("Beta|-1\nb1|b2\nb3|b4\n") << QStringList{"Alfa", "¶x ", "a2", "a3", " "}
        << QStringList{"Alfa-", "Beta+"};
}

void TestChangeItemDialog::opensFilledAndWritesTheEdits()
{
    QFETCH(QStringList, typed);
    QFETCH(bool, tick);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, fieldsAfter);
    QFETCH(QStringList, list);

    MainWindowFixture f(TwoItems);
    f.chooseItem("Alfa");
    ChangeItemDialog dialog(f.window.get(), f.session(), f.presenter(), f.ports());
    QStringList opened;
    // Starts as the opposite of what Alfa's flag 0 gives, so the check below fails if the steps
    // never ran.
    bool openedTicked = true;
    const Showing showing = showAndRun(
        dialog, [&] { dialog.start(); },
        [&] {
            opened = fieldTexts(&dialog);
            openedTicked = isTicked(&dialog);
            for (int i = 0; i < typed.size(); ++i) {
                // A default QString is null, one made from an empty literal is not. Testing
                // isEmpty() here would skip the emptied field of the first row and leave a3 in it.
                if (!typed[i].isNull())
                    retype(&dialog, Fields[i], typed[i]);
            }
            if (tick)
                click(&dialog, "checkedBox");
            click(&dialog, "commandButton");
        });

    QVERIFY(showing.shown);
    QCOMPARE(opened, (QStringList{"Alfa", "a1", "a2", "a3", " "}));
    QVERIFY(!openedTicked);
    QVERIFY(!showing.openAfterSteps);
    const QByteArray name = Cp1250::encode(fieldsAfter[0]);
    // For the first row this gives Żaba B6 -1, then a1 B6 a2, then space B6 space, each ended by
    // CR LF. It is expected in front of Beta's bytes because a changed record keeps its place in
    // the file, even when renamed.
    const QByteArray record = name + '\xB6' + (tick ? "-1" : "0") + "\r\n" + Cp1250::encode(fieldsAfter[1]) +
                              '\xB6' + Cp1250::encode(fieldsAfter[2]) + "\r\n" +
                              Cp1250::encode(fieldsAfter[3]) + '\xB6' + Cp1250::encode(fieldsAfter[4]) +
                              "\r\n";
    QCOMPARE(f.file(), record + file);
    QCOMPARE(fieldTexts(&dialog), fieldsAfter);
    // The list doesn't follow the file's order: after the rename Żaba's record is still first in
    // the file, yet Beta+ is listed before Żaba+.
    QCOMPARE(f.list(), list);
    QCOMPARE(f.session().currentItem(), name);
    QCOMPARE(f.messages(), QStringList());
}

void TestChangeItemDialog::anulujWritesNothing()
{
    MainWindowFixture f(TwoItems);
    f.chooseItem("Beta");
    const QByteArray before = f.file();
    ChangeItemDialog dialog(f.window.get(), f.session(), f.presenter(), f.ports());
    QStringList opened;
    bool openedTicked = false;
    const Showing showing = showAndRun(
        dialog, [&] { dialog.start(); },
        [&] {
            opened = fieldTexts(&dialog);
            openedTicked = isTicked(&dialog);
            // Name, tick and a description are all changed before cancelling, so a write of one of
            // them would show in the file.
            retype(&dialog, "nameBox", "Gamma");
            click(&dialog, "checkedBox");
            retype(&dialog, "descriptionBox4", "");
            click(&dialog, "cancelButton");
        });

    QVERIFY(showing.shown);
    QCOMPARE(opened, (QStringList{"Beta", "b1", "b2", "b3", "b4"}));
    QVERIFY(openedTicked);
    QVERIFY(!showing.openAfterSteps);
    QCOMPARE(f.file(), before);
    QCOMPARE(f.list(), (QStringList{"Alfa-", "Beta+"}));
    QCOMPARE(f.session().currentItem(), QByteArray("Beta"));
}

void TestChangeItemDialog::emptyNameKeepsTheDialogOpen()
{
    MainWindowFixture f(TwoItems);
    f.chooseItem("Beta");
    const QByteArray before = f.file();
    ChangeItemDialog dialog(f.window.get(), f.session(), f.presenter(), f.ports());
    QStringList fieldsAfterMessage;
    bool stillShown = false;
    const Showing showing = showAndRun(
        dialog, [&] { dialog.start(); },
        [&] {
            retype(&dialog, "nameBox", "");
            retype(&dialog, "descriptionBox1", "");
            click(&dialog, "commandButton");
            stillShown = dialog.isVisible();
            fieldsAfterMessage = fieldTexts(&dialog);
        });

    QVERIFY(showing.shown);
    QVERIFY(stillShown);
    // The emptied description is still empty and not a space: a refused name leaves the fields as
    // typed, whereas an accepted change shows the placeholder.
    QCOMPARE(fieldsAfterMessage, (QStringList{"", "", "b2", "b3", "b4"}));
    QCOMPARE(f.messages(), QStringList{"Musisz wpisać nazwę pozycji !"});
    QCOMPARE(f.file(), before);
}

void TestChangeItemDialog::withoutARecordTheFieldsKeepWhatTheyHeld()
{
    MainWindowFixture f(TwoItems);
    f.chooseItem("Beta");
    ChangeItemDialog dialog(f.window.get(), f.session(), f.presenter(), f.ports());
    // This first showing puts something in the widgets to be kept. The same dialog object is shown
    // again below, so "typed" is still in its box although the change was cancelled.
    showAndRun(
        dialog, [&] { dialog.start(); },
        [&] {
            retype(&dialog, "descriptionBox2", "typed");
            click(&dialog, "cancelButton");
        });
    // Changed outside the program: no record of the current item is left.
    const QByteArray elsewhere = kwBytes("Alfa|0\n1|2\n3|4\nBeta|1\nx|y\nz|w\n");
    // Beta's flag is now 1, neither 0 nor -1, so its lines don't count as a record although the
    // name is there. The list isn't reloaded and the session still has Beta as its current item.
    f.dir.writeCategory(QStringLiteral("K"), elsewhere);

    QStringList opened;
    const Showing showing = showAndRun(
        dialog, [&] { dialog.start(); },
        [&] {
            opened = fieldTexts(&dialog);
            click(&dialog, "commandButton");
        });

    QVERIFY(showing.shown);
    QCOMPARE(opened, (QStringList{"Beta", "b1", "typed", "b3", "b4"}));
    QVERIFY(!showing.openAfterSteps);
    QCOMPARE(f.file(), elsewhere);
    QCOMPARE(f.list(), (QStringList{"Alfa-", "Beta+"}));
    // One message covers the opening and the click together, and the dialog closes all the same.
    QCOMPARE(f.messages(), QStringList{ItemMessages::noRecord("Beta")});
    QCOMPARE(f.ports().shown().constFirst().kind, WidgetPorts::Kind::Information);
}

void TestChangeItemDialog::keepsAStoredNameLongerThanTheLimitWhole()
{
    const QByteArray longName(60, 'n');
    MainWindowFixture f(QByteArray(longName + "|-1\n1|2\n3|4\n").constData());
    f.chooseItem(longName);
    ChangeItemDialog dialog(f.window.get(), f.session(), f.presenter(), f.ports());
    QString shown;
    QString afterTyping;
    const Showing showing = showAndRun(
        dialog, [&] { dialog.start(); },
        [&] {
            shown = textOf(&dialog, "nameBox");
            // End also drops a selection the box may open with; otherwise x would replace the name
            // instead of trying to extend it to 61 characters.
            QTest::keyClick(child(&dialog, "nameBox"), Qt::Key_End);
            typeText(child(&dialog, "nameBox"), "x");
            afterTyping = textOf(&dialog, "nameBox");
            retype(&dialog, "descriptionBox1", "d");
            click(&dialog, "commandButton");
        });

    QVERIFY(showing.shown);
    QCOMPARE(shown, QString::fromLatin1(longName));
    QCOMPARE(afterTyping, shown);
    QVERIFY(!showing.openAfterSteps);
    QCOMPARE(f.file(), longName + kwBytes("|-1\nd|2\n3|4\n"));
}

void TestChangeItemDialog::storesTheWholeTextOrWhatThePersonMadeOfIt_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<Keys>("pressed");
    // Typed after the keys are pressed.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("written");

    const QByteArray kept = longText(320);
    const QByteArray tooLong = longText(100 * 1024);
    // Backspace at the end takes the C of KONIEC and leaves 319 bytes.
    QTest::newRow("320-character description, its last character deleted")
        << "descriptionBox1" << kept << Keys{Qt::Key_End, Qt::Key_Backspace} << QString() << kept.first(319);
    QTest::newRow("320-character name, its first character deleted")
        << "nameBox" << kept << Keys{Qt::Key_Home, Qt::Key_Delete} << QString() << kept.mid(1);
    QTest::newRow("100 KiB description untouched")
        << "descriptionBox1" << tooLong << Keys{} << QString() << tooLong;
    // In these rows a text of 102400 bytes can be replaced but not edited in place: deleting at
    // either end and typing x leave it as stored, while typing over the full selection in the next
    // row replaces it.
    QTest::newRow("100 KiB description, keys pressed without selecting it whole")
        << "descriptionBox1" << tooLong << Keys{Qt::Key_Home, Qt::Key_Delete, Qt::Key_End, Qt::Key_Backspace}
        << QStringLiteral("x") << tooLong;
    QTest::newRow("100 KiB description selected whole and typed over")
        << "descriptionBox1" << tooLong << Keys{QKeySequence::SelectAll} << QStringLiteral("nowy opis")
        << QByteArray("nowy opis");
    QTest::newRow("100 KiB name untouched") << "nameBox" << tooLong << Keys{} << QString() << tooLong;
    QTest::newRow("100 KiB name selected whole and typed over")
        << "nameBox" << tooLong << Keys{QKeySequence::SelectAll} << QStringLiteral("Łódź")
        << Cp1250::encode(u"Łódź");
}

// "Zmień" writes a long text whole, or exactly what the person made of it: never a cut text.
void TestChangeItemDialog::storesTheWholeTextOrWhatThePersonMadeOfIt()
{
    QFETCH(QString, field);
    QFETCH(QByteArray, stored);
    QFETCH(Keys, pressed);
    QFETCH(QString, typed);
    QFETCH(QByteArray, written);

    const bool name = field == u"nameBox";
    // In the fixtures' notation, with the text in its field, and the next record after it.
    const auto file = [&](const QByteArray &text) {
        // For a description the record starts Alfa|-1, then text|a2; for the name it starts
        // text|-1, then a1|a2. The same builder makes the stored and the expected file. The text
        // must hold no '|', line feed or zero byte, since it passes through the notation as a C
        // string.
        return (name ? text : "Alfa") + "|-1\n" + (name ? "a1" : text) + "|a2\na3|a4\nBeta|0\nb1|b2\nb3|b4\n";
    };
    MainWindowFixture f(file(stored).constData());
    f.chooseItem(name ? stored : "Alfa");
    ChangeItemDialog dialog(f.window.get(), f.session(), f.presenter(), f.ports());
    const Showing showing = showAndRun(
        dialog, [&] { dialog.start(); },
        [&] {
            QWidget *edit = child(&dialog, field.toLatin1().constData());
            // key[0] is the first chord with its modifiers, so plain keys and the SelectAll
            // shortcut go through one loop.
            for (const QKeySequence &key : pressed)
                QTest::keyClick(edit, key[0].key(), key[0].keyboardModifiers());
            typeText(edit, typed);
            click(&dialog, "commandButton");
        });

    QVERIFY(showing.shown);
    QVERIFY(!showing.openAfterSteps);
    const QByteArray expected = kwBytes(file(written).constData());
    // A cut text fails here on two lengths, before the contents are compared.
    QCOMPARE(f.file().size(), expected.size());
    QCOMPARE(f.file(), expected);
    QCOMPARE(f.session().currentItem(), name ? written : "Alfa");
}

void TestChangeItemDialog::needsACurrentItem()
{
    MainWindowFixture f(TwoItems);
    ChangeItemDialog dialog(f.window.get(), f.session(), f.presenter(), f.ports());
    // No item was chosen, so start() answers with a message and there is nothing for the steps to
    // do.
    const Showing showing = showAndRun(
        dialog, [&] { dialog.start(); }, [] {});
    QVERIFY(!showing.shown);
    QCOMPARE(f.messages(), QStringList{"Wybierz pozycję, którą chcesz zmienić !"});
}

void TestChangeItemDialog::showsItsFixedTexts_data()
{
    addItemDialogTextRows("Zmień wpis", "Zmień");
}

// Each text as shown and as a screen reader names its control.
void TestChangeItemDialog::showsItsFixedTexts()
{
    QFETCH(QString, text);
    // Empty category, no current item and no call of start() here: the fixed texts must not depend
    // on a record.
    MainWindowFixture f("");
    ChangeItemDialog dialog(f.window.get(), f.session(), f.presenter(), f.ports());
    verifyFixedText(&dialog, QStringLiteral("Zmień wpis"), text);
}

KWIB_TEST_MAIN(TestChangeItemDialog)
#include "test_change_item_dialog.moc"
