/*
 * Types into the item dialogs as a user would and checks what their text fields accept: a length
 * limit, and only characters that Windows-1250 has. The typing tests share a helper that puts the
 * add dialog on screen and finds its fields by object name. The last test opens the change dialog
 * instead and follows the Tab key through it. Real key events need an exposed window, so both
 * dialogs are shown and waited for first.
 */
#include "items/AddItemDialog.h"
#include "items/ChangeItemDialog.h"
#include "TestMain.h"

#include "MainWindowFixture.h"

#include <QLineEdit>
#include <QTest>

namespace
{

// The add dialog on screen without its command, over a bare main window.
struct ShownDialog {
    // The dialog is built from the four members above it, so it must stay declared last: members
    // are destroyed in reverse order, and the dialog then goes before the objects it was given.
    QWidget main;
    Session session{QByteArray()};
    ItemListPresenter presenter;
    WidgetPorts ports;
    AddItemDialog dialog{&main, session, presenter, ports};

    // A failed QVERIFY would only return from the constructor and let the test go on with a hidden
    // dialog, so qFatal ends the run instead.
    ShownDialog()
    {
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            qFatal("dialog not shown");
    }
    QLineEdit *edit(const char *name) { return qobject_cast<QLineEdit *>(child(&dialog, name)); }
};

} // namespace

class TestItemFields : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void typingStopsAtTheLimit_data();
    void typingStopsAtTheLimit();
    void refusesWhatWindows1250Lacks_data();
    void refusesWhatWindows1250Lacks();
    void aLongerStoredTextTakesNothingMoreUntilBelowTheLimit();
    void opensOnTheNameAndTabsInOrder();
};

void TestItemFields::typingStopsAtTheLimit_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<int>("limit");
    QTest::newRow("name") << QByteArray("nameBox") << 50;
    for (int i = 1; i <= 4; ++i)
        QTest::newRow(qPrintable(QStringLiteral("description %1").arg(i)))
            << QStringLiteral("descriptionBox%1").arg(i).toLatin1() << 70;
}

// The text alternates ą and Ć, the next code point, both of which Windows-1250 has, so only the
// length can stop the typing. The ż typed after them is one character too many and must leave the
// field as it was.
void TestItemFields::typingStopsAtTheLimit()
{
    QFETCH(QByteArray, field);
    QFETCH(int, limit);
    ShownDialog d;
    QString text;
    for (int i = 0; i < limit; ++i)
        text.append(QChar(u'ą' + i % 2));
    typeText(d.edit(field), text + u'ż');
    QCOMPARE(d.edit(field)->text(), text);
}

void TestItemFields::refusesWhatWindows1250Lacks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("letters of other scripts") << "aд中b"
                                              << "ab";
    // Windows-1250 has ń where Latin-1 has ñ, so a filter that merely let through everything below
    // U+0100 would fail here.
    QTest::newRow("Latin-1 letter outside the code page") << "ñ"
                                                          << "";
    QTest::newRow("marker, euro and Polish letters") << "¶€ŁŚ"
                                                     << "¶€ŁŚ";
}

void TestItemFields::refusesWhatWindows1250Lacks()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    ShownDialog d;
    for (const char *field :
         {"nameBox", "descriptionBox1", "descriptionBox2", "descriptionBox3", "descriptionBox4"}) {
        typeText(d.edit(field), typed);
        QCOMPARE(d.edit(field)->text(), kept);
    }
}

// A stored text over the limit is shown whole, not cut. From 52 letters, one Backspace leaves 51
// and the typed x is refused; two more leave 49, so of "xy" the x fits as the 50th character and
// the y is refused. After clearFields the usual limit of 50 holds again.
void TestItemFields::aLongerStoredTextTakesNothingMoreUntilBelowTheLimit()
{
    ShownDialog d;
    ItemFields stored;
    stored.name = QByteArray(52, 'n');
    d.dialog.showFields(stored);
    QLineEdit *name = d.edit("nameBox");
    QCOMPARE(name->text().size(), 52);

    QTest::keyClick(name, Qt::Key_Backspace);
    typeText(name, "x");
    QCOMPARE(name->text(), QString(51, u'n'));
    QTest::keyClick(name, Qt::Key_Backspace);
    QTest::keyClick(name, Qt::Key_Backspace);
    typeText(name, "xy");
    QCOMPARE(name->text(), QString(49, u'n') + u'x');

    d.dialog.clearFields();
    typeText(name, QString(51, u'z'));
    QCOMPARE(name->text(), QString(50, u'z'));
}

void TestItemFields::opensOnTheNameAndTabsInOrder()
{
    QWidget main;
    Session session{QByteArray()};
    ItemListPresenter presenter;
    WidgetPorts ports;
    ChangeItemDialog dialog{&main, session, presenter, ports};
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QStringList visited{dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString()};
    // Eight Tabs from the name pass the seven other stops and come back to the name, which shows
    // that the order is a closed ring.
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
        visited.append(dialog.focusWidget()->objectName());
    }
    QCOMPARE(visited,
             (QStringList{"nameBox", "checkedBox", "descriptionBox1", "descriptionBox2", "descriptionBox3",
                          "descriptionBox4", "commandButton", "cancelButton", "nameBox"}));
}

KWIB_TEST_MAIN(TestItemFields)
#include "test_item_fields.moc"
