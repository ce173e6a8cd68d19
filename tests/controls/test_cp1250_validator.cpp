#include "controls/Cp1250Validator.h"

#include <QLineEdit>
#include <QtTest>

class TestCp1250Validator : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void acceptsWhatAFileCanHold_data();
    void acceptsWhatAFileCanHold();
    void anEditRefusesAPasteItCannotStore();
};

void TestCp1250Validator::acceptsWhatAFileCanHold_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("storable");
    QTest::newRow("polish") << QStringLiteral("Zażółć gęślą jaźń ĄĆĘŁŃÓŚŹŻ") << true;
    QTest::newRow("marker and signs") << QStringLiteral("a¶b € „x” – ©") << true;
    QTest::newRow("blanks and nbsp") << QStringLiteral("  \u00A0 ") << true;
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("cyrillic") << QStringLiteral("Привет") << false;
    QTest::newRow("emoji") << QStringLiteral("a😀") << false;
    QTest::newRow("line feed") << QStringLiteral("a\nb") << false;
    QTest::newRow("carriage return") << QStringLiteral("a\rb") << false;
    QTest::newRow("tab from a file") << QStringLiteral("a\tb") << true;
    QTest::newRow("unassigned byte from a file") << QStringLiteral("a\u0081") << true;
}

void TestCp1250Validator::acceptsWhatAFileCanHold()
{
    QFETCH(QString, text);
    QFETCH(bool, storable);
    QCOMPARE(isStorableText(text), storable);
    Cp1250Validator validator;
    int pos = 0;
    QCOMPARE(validator.validate(text, pos), storable ? QValidator::Acceptable : QValidator::Invalid);
}

void TestCp1250Validator::anEditRefusesAPasteItCannotStore()
{
    QLineEdit edit;
    edit.setValidator(new Cp1250Validator(&edit));
    edit.insert(QStringLiteral("Łódź"));
    edit.insert(QStringLiteral(" Москва"));
    QCOMPARE(edit.text(), QStringLiteral("Łódź"));
    // A text shown from a file with a tab in it still refuses what the file cannot hold.
    edit.setText(QStringLiteral("a\tb"));
    edit.end(false);
    edit.insert(QStringLiteral("Ж"));
    QCOMPARE(edit.text(), QStringLiteral("a\tb"));
}

QTEST_MAIN(TestCp1250Validator)
#include "test_cp1250_validator.moc"
