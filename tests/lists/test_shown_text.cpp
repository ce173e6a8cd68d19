/*
 * Checks the shortening of texts for display, from Windows-1250 bytes and from QString. A text of
 * up to Max UTF-16 units is shown whole; a longer one keeps at most Max - 1 units and ends in an
 * ellipsis, so the result never exceeds Max.
 */
#include "format/Cp1250.h"
#include "lists/ShownText.h"
#include "TestMain.h"

#include <QTest>

namespace
{

constexpr qsizetype Max = ShownText::MaxLength;

QString repeated(QStringView piece, qsizetype times)
{
    QString text;
    for (qsizetype i = 0; i < times; ++i)
        text += piece;
    return text;
}

} // namespace

class TestShownText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void windows1250_data();
    void windows1250();
    void utf8_data();
    void utf8();
};

void TestShownText::windows1250_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    // Twice Max letters, enough to cut both the text at the limit and the one just over it.
    const QString letters = repeated(u"ąŁ", Max);
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("short, Polish letters decoded") << Cp1250::encode(u"Zażółć & ¶") << u"Zażółć & ¶"_qs;
    QTest::newRow("exactly the limit") << Cp1250::encode(letters.left(Max)) << letters.left(Max);
    QTest::newRow("one over the limit")
        << Cp1250::encode(letters.left(Max + 1)) << letters.left(Max - 1) + u'…';
    // The byte B9 is ą in Windows-1250.
    QTest::newRow("10 MB") << QByteArray(10 * 1024 * 1024, '\xB9') << QString(Max - 1, u'ą') + u'…';
}

void TestShownText::windows1250()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QCOMPARE(ShownText::fromCp1250(bytes), shown);
}

void TestShownText::utf8_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    const QString twoBytes = repeated(u"ż", Max + 1);
    // Each of these is a surrogate pair in UTF-16, four bytes in UTF-8.
    const QString clefs = repeated(u"𝄞", Max);
    QTest::newRow("short") << u"Książki"_qs << u"Książki"_qs;
    QTest::newRow("exactly the limit, two bytes a letter") << twoBytes.left(Max) << twoBytes.left(Max);
    QTest::newRow("one over") << twoBytes << twoBytes.left(Max - 1) + u'…';
    // Max - 1 units would end in the middle of a pair, so one unit more is given up and Max - 2
    // are kept. This and the next row rely on Max being even.
    QTest::newRow("a pair across the cut is left out whole") << clefs << clefs.left(Max - 2) + u'…';
    // The leading "a" shifts the pairs by one unit: 1 + (Max - 2) fills the Max - 1 units exactly,
    // and no pair is split.
    QTest::newRow("a pair ending at the cut is kept")
        << u"a"_qs + clefs << u"a"_qs + clefs.left(Max - 2) + u'…';
    QTest::newRow("long") << QString(1024 * 1024, u'x') << QString(Max - 1, u'x') + u'…';
}

void TestShownText::utf8()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(ShownText::fromText(text), shown);
}

KWIB_TEST_MAIN(TestShownText)
#include "test_shown_text.moc"
