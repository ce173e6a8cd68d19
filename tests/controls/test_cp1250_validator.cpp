/*
 * Checks which text a Windows-1250 category file can hold and what becomes of the rest. One table
 * of texts feeds isStorableText, storablePart and the validator's validate(), so the three have to
 * agree on each row. The second test pastes into a real line edit, where the validator drops
 * characters, moves the cursor and names the dropped ones in a tooltip.
 */
#include "controls/Cp1250Validator.h"
#include "TestMain.h"

#include <QLineEdit>
#include <QTest>
#include <QToolTip>

class TestCp1250Validator : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keepsWhatAFileCanHold_data();
    void keepsWhatAFileCanHold();
    void aPasteKeepsWhatCanBeStoredAndNamesTheRest();
};

void TestCp1250Validator::keepsWhatAFileCanHold_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("leftOut");
    // For rows where the text survives whole: kept equals the input and nothing is left out.
    const auto same = [](const char *name, const QString &text) {
        QTest::newRow(name) << text << text << QString();
    };
    same("polish", QStringLiteral("Zażółć gęślą jaźń ĄĆĘŁŃÓŚŹŻ"));
    same("marker and signs", QStringLiteral("a¶b € „x” – ©"));
    same("blanks and nbsp", QStringLiteral("  \u00A0 "));
    same("empty", QString());
    same("tab from a file", QStringLiteral("a\tb"));
    // Windows-1250 assigns no character to byte 0x81, but a file may contain it, so U+0081 has to
    // pass through unchanged.
    same("unassigned byte from a file", QStringLiteral("a\u0081"));
    QTest::newRow("cyrillic") << QStringLiteral("Привет, Łódź") << QStringLiteral(", Łódź")
                              << QStringLiteral("Привет");
    // Each emoji is two UTF-16 units, so six units shrink to two. It occurs twice but is reported
    // once.
    QTest::newRow("emoji, twice") << QStringLiteral("a😀b😀") << QStringLiteral("ab") << QStringLiteral("😀");
    QTest::newRow("line feed") << QStringLiteral("a\nb") << QStringLiteral("a b") << QString();
    // A run of line breaks becomes one space: "\r\n\r\n" gives the first and the last "\r" the
    // second, so seven characters become four. Replaced breaks are not reported as left out.
    QTest::newRow("CR LF and blank lines")
        << QStringLiteral("a\r\n\r\nb\r") << QStringLiteral("a b ") << QString();
}

void TestCp1250Validator::keepsWhatAFileCanHold()
{
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QFETCH(QString, leftOut);
    // Line break rows leave nothing out and still change the text, so both conditions are needed.
    QCOMPARE(isStorableText(text), leftOut.isEmpty() && kept == text);
    QString found;
    QCOMPARE(storablePart(text, &found), kept);
    // Each character left out is named once.
    QCOMPARE(found, leftOut);
    Cp1250Validator validator;
    int pos = int(text.size());
    // validate() rewrites text and pos in place. It accepts even text it had to cut, because
    // QLineEdit would refuse the whole paste on Invalid.
    QCOMPARE(validator.validate(text, pos), QValidator::Acceptable);
    QCOMPARE(text, kept);
    QCOMPARE(pos, kept.size());
}

void TestCp1250Validator::aPasteKeepsWhatCanBeStoredAndNamesTheRest()
{
    QLineEdit edit;
    edit.setValidator(new Cp1250Validator(&edit));
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.insert(QStringLiteral("Łódź"));
    QVERIFY(!QToolTip::isVisible());
    edit.setCursorPosition(1);
    edit.insert(QStringLiteral("☺ Kraków 😀"));
    QCOMPARE(edit.text(), QStringLiteral("Ł Kraków ódź"));
    // Typing goes on where the kept part ends.
    QCOMPARE(edit.cursorPosition(), 9);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Pominięto znaki, których nie da się zapisać: ☺ 😀"));
}

KWIB_TEST_MAIN(TestCp1250Validator)
#include "test_cp1250_validator.moc"
