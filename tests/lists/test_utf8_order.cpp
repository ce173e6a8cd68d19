#include "lists/Collation.h"
#include "lists/Utf8Order.h"
#include "StableOrder.h"
#include "TestMain.h"

#include <QRandomGenerator>
#include <QTest>

namespace
{

// Texts that agree on their start for long, told apart late by letter case, an accent or a letter,
// and copies of some, so the order is settled only far into their keys.
QStringList alikeTexts(const QString &start)
{
    QStringList texts;
    for (const QString &end :
         {u" nr B"_qs, u" nr a"_qs, u" nr A"_qs, QString(), u" nr ą"_qs, u" nr b"_qs, u" nr é"_qs,
          u" nr e"_qs, u" nr ąb"_qs, u" NR ĄA"_qs, u" nr a"_qs, u" nr e "_qs}) {
        texts.append(start + end);
        texts.append(start.toUpper() + end);
    }
    return texts;
}

// Many texts of few letters, most beginning with one of a few longer starts, so that equal texts,
// texts equal but for letter case or accents, and texts alike for a piece or more all turn up.
QStringList randomTexts(quint32 seed)
{
    QRandomGenerator random(seed);
    const QString letters = u"aAąĄeéęEzżŻ -1"_qs;
    const QStringList starts{QString(), u"Znaczek "_qs, u"Znaczek pocztowy Polska 1965 seria "_qs,
                             QString(70, u'ł') + u' '};
    QStringList texts;
    for (int i = 0; i < 3000; ++i) {
        QString text = starts[int(random.bounded(quint32(starts.size())))];
        for (int n = int(random.bounded(8)); n > 0; --n)
            text += letters[int(random.bounded(quint32(letters.size())))];
        texts.append(text);
    }
    return texts;
}

} // namespace

class TestUtf8Order : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sortsAsTheWholeKeys_data();
    void sortsAsTheWholeKeys();
};

void TestUtf8Order::sortsAsTheWholeKeys_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("none") << QStringList{};
    QTest::newRow("one") << QStringList{u"żaba"_qs};
    QTest::newRow("Polish letters, letter case, blanks and punctuation")
        << QStringList{u"Zakupy"_qs, u"żaba"_qs,  u"alfa"_qs,         u"Beta"_qs,   u"ćma"_qs,  u"cebula"_qs,
                       u"Łódź"_qs,   u"lis"_qs,   u"zebra"_qs,        u"ALFA"_qs,   u"Alfa"_qs, u"a lfa"_qs,
                       u"a-lfa"_qs,  u"alfa2"_qs, u"alfa10"_qs,       u"Ósemka"_qs, u"o"_qs,    u"ó"_qs,
                       QString(),    u"¶"_qs,     u"€uro"_qs,         u"źdźbło"_qs, u"Ż"_qs,    u"ż"_qs,
                       QString(),    u"alfa"_qs,  QString(40, u'一'), u"✔ tak"_qs};
    QTest::newRow("alike for a piece of key") << alikeTexts(u"Znaczek pocztowy Polska"_qs);
    QTest::newRow("alike for two pieces") << alikeTexts(u"Znaczek pocztowy Polska 1965 seria kwiaty"_qs);
    QTest::newRow("alike past every piece") << alikeTexts(QString(300, u'ś') + u" koniec"_qs);
    QTest::newRow("random") << randomTexts(1);
    QTest::newRow("random again") << randomTexts(2);
}

// The order of the item list, of whole keys made from the whole texts, place for place.
void TestUtf8Order::sortsAsTheWholeKeys()
{
    QFETCH(QStringList, texts);
    QByteArrayList utf8;
    for (const QString &text : texts)
        utf8.append(text.toUtf8());

    const std::vector<quint32> order = Collation::stableOrderOfUtf8(
        quint32(utf8.size()), [&utf8](quint32 text) { return QByteArrayView(utf8[qsizetype(text)]); });

    const std::vector<qsizetype> expected = stableOrder(std::vector<QString>(texts.begin(), texts.end()));
    QCOMPARE(QList<qsizetype>(order.begin(), order.end()),
             QList<qsizetype>(expected.begin(), expected.end()));
}

KWIB_TEST_GUILESS_MAIN(TestUtf8Order)
#include "test_utf8_order.moc"
