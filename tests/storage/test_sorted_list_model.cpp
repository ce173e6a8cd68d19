/*
 * Checks a list model that keeps its entries in Polish order and can give them tick marks. Entries
 * go in one at a time through insertSorted() or together through assign(), and both ways must end
 * in the same order. Renaming leaves an entry where it is until resort() runs. The Polish texts go
 * in as Windows-1250 bytes made by cp(), and shown() reads back the display text.
 */
#include "storage/Cp1250.h"
#include "storage/SortedListModel.h"

#include <QAbstractItemModelTester>
#include <QtTest>

namespace {

QByteArray cp(const char16_t *text)
{
    return Cp1250::encode(QStringView(text));
}

QStringList shown(const SortedListModel &model)
{
    QStringList result;
    for (qsizetype i = 0; i < model.count(); ++i)
        result.append(model.displayText(i));
    return result;
}

} // namespace

class TestSortedListModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sortsInPolishIgnoringCase();
    void insertsAfterEqualEntries();
    void bulkAssignMatchesInsertingOneByOne();
    void checkMarksFollowTheirEntriesThroughAResort();
    void tickingChangesOnlyWhatIsShown();
    void passesTheModelTester();
};

void TestSortedListModel::sortsInPolishIgnoringCase()
{
    // Byte order would fail here: "B" (0x42) comes before "a" (0x61), and "ć" (0xE6 in
    // Windows-1250) after "z" (0x7A).
    SortedListModel model(SortedListModel::Encoding::Cp1250, true);
    for (const char16_t *t : {u"Zakupy", u"żaba", u"alfa", u"Beta", u"ćma", u"cebula", u"Łódź", u"lis", u"zebra"})
        model.insertSorted(cp(t));
    QCOMPARE(shown(model),
             QStringList({"alfa", "Beta", "cebula", "ćma", "lis", "Łódź", "Zakupy", "zebra", "żaba"}));
}

void TestSortedListModel::insertsAfterEqualEntries()
{
    SortedListModel model(SortedListModel::Encoding::Cp1250, true);
    model.insertSorted("abc", true);
    model.insertSorted("b");
    // Equal but for case, "Abc" goes behind the "abc" at 0, and the next "abc" behind both, at 2.
    // indexOf() by contrast compares exactly: from 1 it passes over "Abc" and finds 2, and "ABC"
    // is not found.
    QCOMPARE(model.insertSorted("Abc"), 1);
    QCOMPARE(model.insertSorted("abc"), 2);
    QCOMPARE(model.text(0), QByteArray("abc"));
    QVERIFY(model.isChecked(0));
    QVERIFY(!model.isChecked(1));
    QCOMPARE(model.indexOf("abc"), 0);
    QCOMPARE(model.indexOf("abc", 1), 2);
    QCOMPARE(model.indexOf("ABC"), -1);
}

void TestSortedListModel::bulkAssignMatchesInsertingOneByOne()
{
    // The three spellings of "alfa" are equal in sort order, as are the two of "ósemka", so they
    // must keep the order given. An assign() with an unstable sort could differ here from
    // inserting one by one.
    const QList<QByteArray> texts{"delta", "Alfa", "alfa", cp(u"ósemka"), "ALFA", "beta", "", cp(u"Ósemka"), "o"};
    SortedListModel oneByOne(SortedListModel::Encoding::Cp1250, true);
    std::vector<SortedListModel::Entry> entries;
    for (const QByteArray &t : texts) {
        oneByOne.insertSorted(t);
        entries.push_back({t, false});
    }
    SortedListModel bulk(SortedListModel::Encoding::Cp1250, true);
    bulk.assign(entries);
    QCOMPARE(bulk.count(), oneByOne.count());
    for (qsizetype i = 0; i < bulk.count(); ++i)
        QCOMPARE(bulk.text(i), oneByOne.text(i));
    QCOMPARE(bulk.text(0), QByteArray());
}

void TestSortedListModel::checkMarksFollowTheirEntriesThroughAResort()
{
    SortedListModel model(SortedListModel::Encoding::Cp1250, true);
    model.assign({{"a", false}, {"m", true}, {"z", false}});
    model.renameAt(0, "q");
    // "q" stays in row 0 although it belongs after "m". resort() then moves "m" and "q" to rows 0
    // and 1, each with its tick.
    QCOMPARE(shown(model), QStringList({"q", "m", "z"}));
    model.setChecked(0, true);
    model.resort();
    QCOMPARE(shown(model), QStringList({"m", "q", "z"}));
    QVERIFY(model.isChecked(0));
    QVERIFY(model.isChecked(1));
    QVERIFY(!model.isChecked(2));
}

void TestSortedListModel::tickingChangesOnlyWhatIsShown()
{
    SortedListModel model(SortedListModel::Encoding::Cp1250, true);
    model.insertSorted("a");
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(model.setData(model.index(0), Qt::Checked, Qt::CheckStateRole));
    QVERIFY(model.isChecked(0));
    QCOMPARE(changed.count(), 1);
    QVERIFY(model.flags(model.index(0)) & Qt::ItemIsUserCheckable);

    SortedListModel plain(SortedListModel::Encoding::Utf8, false);
    plain.insertSorted("a");
    // Without tick marks the model refuses the change, reports no check state and leaves out the
    // flag.
    QVERIFY(!plain.setData(plain.index(0), Qt::Checked, Qt::CheckStateRole));
    QVERIFY(!plain.data(plain.index(0), Qt::CheckStateRole).isValid());
    QVERIFY(!(plain.flags(plain.index(0)) & Qt::ItemIsUserCheckable));
}

void TestSortedListModel::passesTheModelTester()
{
    SortedListModel model(SortedListModel::Encoding::Cp1250, true);
    // The tester has to exist before the first change to follow the signals of them all. Declared
    // after the model, it is destroyed before it.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.assign({{"b", false}, {"a", true}});
    model.insertSorted("c");
    model.renameAt(2, "0");
    model.resort();
    model.removeAt(1);
    model.setData(model.index(0), Qt::Checked, Qt::CheckStateRole);
    QCOMPARE(model.data(model.index(0), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    model.clear();
    QCOMPARE(model.rowCount(), 0);
}

QTEST_GUILESS_MAIN(TestSortedListModel)
#include "test_sorted_list_model.moc"
