#include "controls/StoredTextEdit.h"
#include "storage/Cp1250.h"
#include "storage/ShownText.h"

#include <QtTest>

namespace
{

// Longer than a list shows, with Polish letters and the item marker throughout.
const QByteArray LongText = Cp1250::encode(QString(20000, u'ż') + QStringLiteral("¶ koniec"));

} // namespace

class TestStoredTextEdit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsAsTheListsAndGivesBackTheStoredBytes_data();
    void showsAsTheListsAndGivesBackTheStoredBytes();
    void givesWhatThePersonMadeOfIt();
    void takesNoMoreThanItShows();
};

void TestStoredTextEdit::showsAsTheListsAndGivesBackTheStoredBytes_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("long") << LongText;
    QTest::newRow("as long as a list shows") << Cp1250::encode(QString(ShownText::MaxLength, u'ą'));
    QTest::newRow("one character more") << Cp1250::encode(QString(ShownText::MaxLength + 1, u'ą'));
    QTest::newRow("short, with the marker") << QByteArray("a\xB6 b");
    QTest::newRow("empty") << QByteArray();
}

void TestStoredTextEdit::showsAsTheListsAndGivesBackTheStoredBytes()
{
    QFETCH(QByteArray, stored);
    StoredTextEdit edit(50);
    edit.showStored(stored);
    QCOMPARE(edit.text(), ShownText::fromCp1250(stored));
    QCOMPARE(edit.stored(), stored);
}

void TestStoredTextEdit::givesWhatThePersonMadeOfIt()
{
    StoredTextEdit edit(50);
    edit.showStored(LongText);
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Delete);
    QCOMPARE(edit.stored(), Cp1250::encode(ShownText::fromCp1250(LongText).mid(1)));

    edit.showStored(LongText);
    edit.selectAll();
    // As typing puts it in: through the validator and within the length.
    edit.insert(QStringLiteral("Łąka"));
    QCOMPARE(edit.stored(), Cp1250::encode(u"Łąka"));
}

void TestStoredTextEdit::takesNoMoreThanItShows()
{
    StoredTextEdit edit(50);
    edit.showStored(LongText);
    QTest::keyClick(&edit, Qt::Key_End);
    QTest::keyClicks(&edit, QStringLiteral("x"));
    QCOMPARE(edit.text(), ShownText::fromCp1250(LongText));
    QCOMPARE(edit.stored(), LongText);
}

QTEST_MAIN(TestStoredTextEdit)
#include "test_stored_text_edit.moc"
