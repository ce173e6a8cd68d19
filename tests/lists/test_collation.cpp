#include "lists/Collation.h"
#include "StableOrder.h"
#include "TestMain.h"

#include <QCollator>
#include <QLocale>
#include <QTest>

namespace
{

// The order the lists kept before they collated with ICU themselves.
QCollator qtCollator()
{
    QCollator collator(QLocale(QLocale::Polish, QLocale::Poland));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

int sign(int value)
{
    return (value > 0) - (value < 0);
}

// Texts with Polish letters in both cases, digits, blanks and punctuation, one far longer than its
// key was guessed to be (ideographs take several bytes of key each) and one of 10,000 characters.
QStringList texts()
{
    return {u"Zakupy"_qs,
            u"żaba"_qs,
            u"alfa"_qs,
            u"Beta"_qs,
            u"ćma"_qs,
            u"cebula"_qs,
            u"Łódź"_qs,
            u"lis"_qs,
            u"zebra"_qs,
            u"ALFA"_qs,
            u"Alfa"_qs,
            u"a lfa"_qs,
            u"a-lfa"_qs,
            u"alfa2"_qs,
            u"alfa10"_qs,
            u"Ósemka"_qs,
            u"o"_qs,
            u"ó"_qs,
            u"Ęteczny"_qs,
            u"ęta"_qs,
            u"etan"_qs,
            QString(),
            u"¶"_qs,
            u"€uro"_qs,
            u"źdźbło"_qs,
            u"Źródło"_qs,
            u"zz"_qs,
            QString(40, u'一'),
            u"Ż"_qs,
            u"ż"_qs,
            QString(10000, u'ą') + u'b',
            QString(10000, u'ą') + u'a'};
}

} // namespace

class TestCollation : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void comparesAsQCollator();
    void sortsAsQCollatorKeepingEqualsInOrder();
};

void TestCollation::comparesAsQCollator()
{
    const QCollator collator = qtCollator();
    for (const QString &a : texts()) {
        for (const QString &b : texts())
            QCOMPARE(sign(Collation::compare(a, b)), sign(collator.compare(a, b)));
    }
}

void TestCollation::sortsAsQCollatorKeepingEqualsInOrder()
{
    // Every text three times, its copies told apart by where they came from.
    std::vector<QString> all;
    for (int copy = 0; copy < 3; ++copy) {
        for (const QString &text : texts())
            all.push_back(text);
    }
    const std::vector<qsizetype> order = stableOrder(all);
    QCOMPARE(order.size(), all.size());
    const QCollator collator = qtCollator();
    for (size_t i = 1; i < order.size(); ++i) {
        const int compared = collator.compare(all[size_t(order[i - 1])], all[size_t(order[i])]);
        QVERIFY2(compared <= 0, qPrintable(QStringLiteral("place %1").arg(i)));
        if (compared == 0)
            QVERIFY2(order[i - 1] < order[i], qPrintable(QStringLiteral("place %1").arg(i)));
    }
}

KWIB_TEST_GUILESS_MAIN(TestCollation)
#include "test_collation.moc"
