/*
 * Tests the add dialog as a user works it, with typed text, clicks and keys in a real main window.
 * showAndRun() starts the dialog and runs the steps while it is open; file, list and messages are
 * compared once it has closed. What has to be seen with the dialog open is copied into locals
 * during the steps and checked later, because a failing QCOMPARE would return from the lambda
 * alone and let the test go on. Some expected records are written in Unicode, with "¶" as the
 * marker and explicit CR LF, and encoded to code page 1250 for the comparison.
 */
#include "format/Cp1250.h"
#include "items/AddItemDialog.h"
#include "TestMain.h"

#include "MainWindowFixture.h"

#include <QTest>

class TestAddItemDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsItsFixedTexts_data();
    void showsItsFixedTexts();
    void addsWhatWasTyped_data();
    void addsWhatWasTyped();
    void duplicateKeepsTheDialogAndItsFields();
    void emptyNameClosesTheDialog();
    void anulujWritesNothingAndTheNextOpeningIsEmpty();
    void enterInAFieldAddsAndEscapeWritesNothing();
    void needsACurrentCategory();
};

void TestAddItemDialog::addsWhatWasTyped_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<QStringList>("descriptions");
    QTest::addColumn<QString>("appended");
    QTest::addColumn<QStringList>("list");

    // The tick gives the flag -1, and the second and third descriptions, left empty, become
    // spaces: "ćma¶ " and " ¶źdźbło".
    QTest::newRow("Polish letters, ticked, empty descriptions as placeholders")
        << "Żółw" << true << QStringList{"ćma", "", "", "źdźbło"} << "Żółw¶-1\r\nćma¶ \r\n ¶źdźbło\r\n"
        << QStringList{"Beta-", "Żółw+"};
    // A typed marker is stored without any escape. The first description "¶", the separator and
    // the two blanks of the second make the line "¶¶  ".
    QTest::newRow("marker and blanks typed as they are")
        << " a¶b " << false << QStringList{"¶", "  ", "x", ""} << " a¶b ¶0\r\n¶¶  \r\nx¶ \r\n"
        << QStringList{" a¶b -", "Beta-"};
    // With no descriptions given, the loop in the test types nothing and all four boxes are stored
    // as spaces.
    QTest::newRow("name differing only in letter case")
        << "beta" << false << QStringList{} << "beta¶0\r\n ¶ \r\n ¶ \r\n"
        << QStringList{"Beta-", "beta-"};
}

void TestAddItemDialog::addsWhatWasTyped()
{
    QFETCH(QString, name);
    QFETCH(bool, tick);
    QFETCH(QStringList, descriptions);
    QFETCH(QString, appended);
    QFETCH(QStringList, list);

    MainWindowFixture f("Beta|0\n1|2\n3|4\n");
    const QByteArray before = f.file();
    AddItemDialog dialog(f.window.get(), f.session(), f.presenter(), f.ports());
    const Showing showing = showAndRun(
        dialog, [&] { dialog.start(); },
        [&] {
            typeText(child(&dialog, "nameBox"), name);
            if (tick)
                click(&dialog, "checkedBox");
            // The boxes are numbered from 1 and the list from 0, so descriptions[0] goes into
            // descriptionBox1. A shorter list leaves the remaining boxes empty.
            for (int i = 0; i < descriptions.size(); ++i)
                typeText(child(&dialog, QStringLiteral("descriptionBox%1").arg(i + 1).toLatin1().constData()),
                         descriptions[i]);
            click(&dialog, "commandButton");
        });

    QVERIFY(showing.shown);
    // The button itself must have closed the dialog. If it had not, showAndRun() would have closed
    // it and set this flag.
    QVERIFY(!showing.openAfterSteps);
    // The old bytes must stand unchanged in front of the new record.
    QCOMPARE(f.file(), before + Cp1250::encode(appended));
    QCOMPARE(f.list(), list);
    QCOMPARE(f.presenter().countText(), QStringLiteral("Liczba pozycji na liście: 2"));
    QCOMPARE(f.messages(), QStringList());
}

void TestAddItemDialog::duplicateKeepsTheDialogAndItsFields()
{
    MainWindowFixture f("Beta|0\n1|2\n3|4\n");
    const QByteArray before = f.file();
    AddItemDialog dialog(f.window.get(), f.session(), f.presenter(), f.ports());
    // These take the state between the two clicks. It can't be read after showAndRun(), when the
    // second click has already added a record and closed the dialog.
    QByteArray fileAfterDuplicate;
    QStringList fieldsAfterDuplicate;
    bool tickedAfterDuplicate = false;
    const Showing showing = showAndRun(
        dialog, [&] { dialog.start(); },
        [&] {
            typeText(child(&dialog, "nameBox"), "Beta");
            click(&dialog, "checkedBox");
            typeText(child(&dialog, "descriptionBox2"), "opis");
            click(&dialog, "commandButton");
            fileAfterDuplicate = f.file();
            fieldsAfterDuplicate = {textOf(&dialog, "nameBox"), textOf(&dialog, "descriptionBox1"),
                                    textOf(&dialog, "descriptionBox2")};
            tickedAfterDuplicate = isTicked(&dialog);
            // Just the name is replaced. The tick and "opis" from the refused try must still be
            // there for the second click, which is why the record below reads "Gamma|-1" and "
            // |opis".
            retype(&dialog, "nameBox", "Gamma");
            click(&dialog, "commandButton");
        });

    QVERIFY(showing.shown);
    QCOMPARE(fileAfterDuplicate, before);
    QCOMPARE(fieldsAfterDuplicate, (QStringList{"Beta", "", "opis"}));
    QVERIFY(tickedAfterDuplicate);
    QVERIFY(!showing.openAfterSteps);
    // One message for two clicks: the second add went through silently.
    QCOMPARE(f.messages(), QStringList{"Pozycja \"Beta\" już istnieje !"});
    QCOMPARE(f.file(), before + kwBytes("Gamma|-1\n |opis\n | \n"));
    QCOMPARE(f.list(), (QStringList{"Beta-", "Gamma+"}));
}

void TestAddItemDialog::emptyNameClosesTheDialog()
{
    MainWindowFixture f("Beta|0\n1|2\n3|4\n");
    const QByteArray before = f.file();
    AddItemDialog dialog(f.window.get(), f.session(), f.presenter(), f.ports());
    const Showing showing = showAndRun(
        dialog, [&] { dialog.start(); },
        [&] {
            typeText(child(&dialog, "descriptionBox1"), "opis");
            // Without a name the dialog shows its message and closes, unlike after a duplicate, so
            // "opis" is not kept for another try.
            click(&dialog, "commandButton");
        });

    QVERIFY(showing.shown);
    QVERIFY(!showing.openAfterSteps);
    QCOMPARE(f.messages(), QStringList{"Musisz wpisać nazwę pozycji !"});
    QCOMPARE(f.file(), before);
    QCOMPARE(f.list(), QStringList{"Beta-"});
}

void TestAddItemDialog::anulujWritesNothingAndTheNextOpeningIsEmpty()
{
    MainWindowFixture f("Beta|0\n1|2\n3|4\n");
    const QByteArray before = f.file();
    // The same dialog object is started twice below. A new one for the second opening could not
    // show whether the first opening's texts are cleared.
    AddItemDialog dialog(f.window.get(), f.session(), f.presenter(), f.ports());
    const Showing first = showAndRun(
        dialog, [&] { dialog.start(); },
        [&] {
            typeText(child(&dialog, "nameBox"), "Gamma");
            click(&dialog, "checkedBox");
            for (const char *field :
                 {"descriptionBox1", "descriptionBox2", "descriptionBox3", "descriptionBox4"})
                typeText(child(&dialog, field), "x");
            click(&dialog, "cancelButton");
        });
    QVERIFY(first.shown);
    QVERIFY(!first.openAfterSteps);
    QCOMPARE(f.file(), before);
    QCOMPARE(f.list(), QStringList{"Beta-"});

    QStringList fieldsShown;
    // Begins as true, and fieldsShown as an empty list, so the checks fail if the steps of the
    // second opening don't run.
    bool tickedShown = true;
    showAndRun(
        dialog, [&] { dialog.start(); },
        [&] {
            // These steps just read; the dialog is still open when they end, and showAndRun()
            // closes it.
            for (const char *field :
                 {"nameBox", "descriptionBox1", "descriptionBox2", "descriptionBox3", "descriptionBox4"})
                fieldsShown.append(textOf(&dialog, field));
            tickedShown = isTicked(&dialog);
        });
    // Five empty strings, one for the name and four for the descriptions.
    QCOMPARE(fieldsShown, QStringList(5, QString()));
    QVERIFY(!tickedShown);
    QCOMPARE(f.messages(), QStringList());
}

// Enter in any field presses "Dodaj"; Escape is "Anuluj".
void TestAddItemDialog::enterInAFieldAddsAndEscapeWritesNothing()
{
    MainWindowFixture f("Beta|0\n1|2\n3|4\n");
    const QByteArray before = f.file();
    AddItemDialog dialog(f.window.get(), f.session(), f.presenter(), f.ports());
    const Showing escaped = showAndRun(
        dialog, [&] { dialog.start(); },
        [&] {
            typeText(child(&dialog, "nameBox"), "Gamma");
            // The key goes to a text field, not to the cancel button, so the dialog has to act on
            // it wherever the focus is.
            QTest::keyClick(child(&dialog, "descriptionBox2"), Qt::Key_Escape);
        });
    QVERIFY(escaped.shown);
    QVERIFY(!escaped.openAfterSteps);
    QCOMPARE(f.file(), before);

    const Showing entered = showAndRun(
        dialog, [&] { dialog.start(); },
        [&] {
            // Typed into the same dialog after the Escape. Had the first "Gamma" stayed in the
            // box, the stored name would be "GammaGamma".
            typeText(child(&dialog, "nameBox"), "Gamma");
            // Key_Enter with the keypad modifier is the Enter of the numeric pad; the main key is
            // Key_Return.
            QTest::keyClick(child(&dialog, "descriptionBox4"), Qt::Key_Enter, Qt::KeypadModifier);
        });
    QVERIFY(!entered.openAfterSteps);
    QCOMPARE(f.file(), before + Cp1250::encode(u"Gamma¶0\r\n ¶ \r\n ¶ \r\n"_qs));
    QCOMPARE(f.list(), (QStringList{"Beta-", "Gamma-"}));
}

void TestAddItemDialog::needsACurrentCategory()
{
    MainWindowFixture f("Beta|0\n1|2\n3|4\n");
    // The fixture has already opened K, so the category must be cleared to reach the refusal.
    f.session().clearCategory();
    AddItemDialog dialog(f.window.get(), f.session(), f.presenter(), f.ports());
    // No steps are needed: "shown" stays false whether the timer fires without a visible dialog or
    // does not fire.
    const Showing showing = showAndRun(
        dialog, [&] { dialog.start(); }, [] {});
    QVERIFY(!showing.shown);
    QCOMPARE(f.messages(), QStringList{"Musisz wybrać kategorię !"});
}

void TestAddItemDialog::showsItsFixedTexts_data()
{
    // The title is the text of the title bar control here; the test below compares it with the
    // window title as well.
    addItemDialogTextRows("Dodaj nową pozycję", "Dodaj");
}

// Each text as shown and as a screen reader names its control.
void TestAddItemDialog::showsItsFixedTexts()
{
    QFETCH(QString, text);
    // An empty category will do, because the dialog is built but not started: its texts are there
    // from construction.
    MainWindowFixture f("");
    AddItemDialog dialog(f.window.get(), f.session(), f.presenter(), f.ports());
    verifyFixedText(&dialog, QStringLiteral("Dodaj nową pozycję"), text);
}

KWIB_TEST_MAIN(TestAddItemDialog)
#include "test_add_item_dialog.moc"
