/*
 * Checks the Windows-1250 conversions in both directions: bytes to text, bytes straight to UTF-8,
 * and characters back to bytes. The decoder is first compared with Qt's own converter and with
 * known Polish text, and then serves as the reference for appendUtf8, utf8Of and byteOfCodePoint.
 * A change to decoding therefore shows up in the other tests as well.
 */
#include "format/Cp1250.h"
#include "TestMain.h"

#include <QStringDecoder>
#include <QTest>

class TestCp1250 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyByteRoundTrips();
    void agreesWithIcuOnAssignedBytes();
    void polishLettersDecode();
    void utf8IsTheDecodedTextsUtf8();
    void charactersOutsideTheCodePageAreRefused();
    void utf8TablesAgreeWithTheDecoding();
};

void TestCp1250::everyByteRoundTrips()
{
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    const QString text = Cp1250::decode(all);
    // One UTF-16 unit per byte, and no two bytes may share a character, or encoding could not give
    // the same bytes back.
    QCOMPARE(text.size(), 256);
    QVERIFY(Cp1250::canEncode(text));
    QCOMPARE(Cp1250::encode(text), all);
}

void TestCp1250::agreesWithIcuOnAssignedBytes()
{
    QStringDecoder icu("windows-1250");
    QVERIFY(icu.isValid());
    // Windows-1250 assigns no character to these five. Cp1250 decodes each to the control
    // character of the same number, 0x81 to U+0081, so that it survives a round trip; they are not
    // compared with the converter.
    const QList<int> unassigned{0x81, 0x83, 0x88, 0x90, 0x98};
    for (int i = 0; i < 256; ++i) {
        const QByteArray byte(1, char(i));
        const QString ours = Cp1250::decode(byte);
        if (unassigned.contains(i)) {
            QCOMPARE(ours.at(0).unicode(), char16_t(i));
            continue;
        }
        const QString theirs = icu.decode(byte);
        QVERIFY2(ours == theirs, qPrintable(QStringLiteral("byte %1").arg(i, 2, 16)));
    }
}

void TestCp1250::polishLettersDecode()
{
    // "Zażółć gęślą jaźń" and its capitals, written as the bytes a category file holds.
    const QByteArray bytes(
        "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1 \xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF");
    QCOMPARE(Cp1250::decode(bytes), QStringLiteral("Zażółć gęślą jaźń ĄĆĘŁŃÓŚŹŻ"));
    QCOMPARE(Cp1250::encode(QStringLiteral("Zażółć gęślą jaźń ĄĆĘŁŃÓŚŹŻ")), bytes);
    QCOMPARE(Cp1250::decode("\xB6"), QStringLiteral("¶"));
}

void TestCp1250::utf8IsTheDecodedTextsUtf8()
{
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    for (int i = 0; i < 256; ++i) {
        // Starts with text already present, to show that the call appends and does not overwrite.
        QByteArray utf8("ab");
        Cp1250::appendUtf8(all.sliced(i, 1), utf8);
        QVERIFY2(utf8 == "ab" + Cp1250::decode(all.sliced(i, 1)).toUtf8(),
                 qPrintable(QStringLiteral("byte %1").arg(i, 2, 16)));
    }
    // Long enough that the text must grow, and every byte after every other.
    QByteArray utf8;
    QByteArray expected;
    for (int i = 0; i < 64; ++i) {
        Cp1250::appendUtf8(all, utf8);
        expected += Cp1250::decode(all).toUtf8();
    }
    QCOMPARE(utf8, expected);
    // Empty input must leave the collected text as it was.
    Cp1250::appendUtf8({}, utf8);
    QCOMPARE(utf8, expected);
}

void TestCp1250::charactersOutsideTheCodePageAreRefused()
{
    QVERIFY(!Cp1250::canEncode(QStringLiteral("Привет")));
    QVERIFY(!Cp1250::canEncode(QStringLiteral("a😀")));
    // ñ is refused although its Polish neighbour ń is in the code page: no nearest letter is
    // substituted.
    QVERIFY(!Cp1250::canEncode(QStringLiteral("ñ")));
    QVERIFY(Cp1250::canEncode(QStringLiteral("žluťoučký kůň € „”")));
}

void TestCp1250::utf8TablesAgreeWithTheDecoding()
{
    for (int i = 0; i < 256; ++i) {
        const QChar c = Cp1250::decodeByte(uchar(i));
        QCOMPARE(Cp1250::utf8Of(uchar(i)), QString(c).toUtf8());
        QCOMPARE(Cp1250::byteOfCodePoint(c.unicode()), i);
    }
    QCOMPARE(Cp1250::byteOfCodePoint(U'ñ'), -1);
    QCOMPARE(Cp1250::byteOfCodePoint(0x2123), -1);
    // This code point needs more than 16 bits, so the lookup must not cut it down to a lower one.
    QCOMPARE(Cp1250::byteOfCodePoint(U'😀'), -1);
}

KWIB_TEST_GUILESS_MAIN(TestCp1250)
#include "test_cp1250.moc"
