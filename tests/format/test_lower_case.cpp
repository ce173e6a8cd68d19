/*
 * Checks LowerCase against Qt's Unicode lower-casing for each of the 256 byte values, then on
 * short texts in both UTF-16 and byte form.
 */
#include "format/Cp1250.h"
#include "format/LowerCase.h"
#include "TestMain.h"

#include <QTest>

class TestLowerCase : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void agreesWithUnicodeLowerCaseForEveryByte();
    void lowersTextLeavingForeignCharacters();
};

void TestLowerCase::agreesWithUnicodeLowerCaseForEveryByte()
{
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        const QString lower = QString(Cp1250::decodeByte(static_cast<unsigned char>(b))).toLower();
        // A lower case that Cp1250 cannot hold as one character leaves the byte itself expected;
        // 0xA3 (Ł) gives 0xB3 (ł).
        const char expected = lower.size() == 1 && Cp1250::canEncode(lower) ? Cp1250::encode(lower)[0] : byte;
        QVERIFY2(LowerCase::lower(byte) == expected, qPrintable(QString::number(b, 16)));
    }
}

void TestLowerCase::lowersTextLeavingForeignCharacters()
{
    // Ω has a lower case in Unicode but stays, being outside Cp1250.
    QCOMPARE(LowerCase::lowered(QStringView(u"ŁÓDŹ Żółć ĄĘŚŃ ŠŤ ×ß Ω")), QString("łódź żółć ąęśń šť ×ß Ω"));
    QCOMPARE(LowerCase::lowered(QByteArrayView("AZ\xA3\xA5\xD7")), QByteArray("az\xB3\xB9\xD7"));
}

KWIB_TEST_GUILESS_MAIN(TestLowerCase)
#include "test_lower_case.moc"
