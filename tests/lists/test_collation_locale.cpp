/*
 * Checks which of three locale variables decides the sorting order, and that sorting then follows
 * it. The table-driven test passes the values to CollationLocale::fromVariables as arguments,
 * while the other sorts through stableOrder, which is given no locale, and so needs the process
 * started with the right variables.
 */
#include "lists/Collation.h"
#include "lists/CollationLocale.h"
#include "StableOrder.h"
#include "TestMain.h"

#include <QTest>

class TestCollationLocale : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void choosesTheVariableThatDecidesTheOrder_data();
    void choosesTheVariableThatDecidesTheOrder();
    void listsSortByLcCollateWhileLangIsEnglish();
};

void TestCollationLocale::choosesTheVariableThatDecidesTheOrder_data()
{
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<QByteArray>("lcCollate");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("LC_COLLATE over LANG")
        << QByteArray() << QByteArray("pl_PL.UTF-8") << QByteArray("en_US.UTF-8") << "pl_PL";
    QTest::newRow("LC_ALL over LC_COLLATE")
        << QByteArray("de_DE.UTF-8") << QByteArray("pl_PL.UTF-8") << QByteArray("en_US.UTF-8") << "de_DE";
    QTest::newRow("LANG alone") << QByteArray() << QByteArray() << QByteArray("cs_CZ.UTF-8") << "cs_CZ";
    QTest::newRow("modifier") << QByteArray() << QByteArray("de_DE.UTF-8@euro") << QByteArray() << "de_DE";
    // The value C still decides and stands for Polish; it is not skipped in favour of LANG, or
    // this row would give en_US.
    QTest::newRow("C is Polish") << QByteArray() << QByteArray("C") << QByteArray("en_US.UTF-8") << "pl_PL";
    QTest::newRow("C.UTF-8 is Polish") << QByteArray("C.UTF-8") << QByteArray() << QByteArray() << "pl_PL";
    QTest::newRow("POSIX is Polish") << QByteArray() << QByteArray("POSIX") << QByteArray() << "pl_PL";
    QTest::newRow("nothing is Polish") << QByteArray() << QByteArray() << QByteArray() << "pl_PL";
}

void TestCollationLocale::choosesTheVariableThatDecidesTheOrder()
{
    QFETCH(QByteArray, lcAll);
    QFETCH(QByteArray, lcCollate);
    QFETCH(QByteArray, lang);
    QFETCH(QString, chosen);
    QCOMPARE(CollationLocale::fromVariables(lcAll, lcCollate, lang).name(), chosen);
}

// CTest runs this with LANG=en_US.UTF-8, LC_COLLATE=pl_PL.UTF-8 and LC_ALL empty.
void TestCollationLocale::listsSortByLcCollateWhileLangIsEnglish()
{
    // Guards the premise: if the system language were Polish too, the order below would not show
    // that LC_COLLATE was the variable used.
    QCOMPARE(QLocale::system().language(), QLocale::English);
    // Polish has ą and ś as letters of their own, after a and s; English takes them as accented.
    const std::vector<QString> texts{QStringLiteral("ąb"), QStringLiteral("az"), QStringLiteral("śa"),
                                     QStringLiteral("sz")};
    const std::vector<qsizetype> order = stableOrder(texts);
    // Polish gives az, ąb, sz, śa, which are places 1, 0, 3, 2 of texts. English would compare b
    // with z and a with z first and leave them as 0, 1, 2, 3.
    QCOMPARE(QList<qsizetype>(order.begin(), order.end()), (QList<qsizetype>{1, 0, 3, 2}));
}

KWIB_TEST_GUILESS_MAIN(TestCollationLocale)
#include "test_collation_locale.moc"
