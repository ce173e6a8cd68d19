/*
 * Sorts rows by a text or by the check mark with RowOrder and checks the order that comes out. An
 * order is a list of file row numbers: fileOrder gives the first one, and sorted takes an order
 * and returns another. Rows equal under the key keep their places from the order passed in, so
 * sorting by name and then by a description leaves the names as the second key.
 */
#include "format/Cp1250.h"
#include "lists/SortedListModel.h"
#include "table/CategoryRows.h"
#include "table/RowOrder.h"
#include "TempStartDir.h"
#include "TestMain.h"

#include <QTest>

namespace
{

using Key = RowOrder::Key;

// A record a line: its name, its flag and its descriptions as "name|flag|d1|d2|d3|d4".
CategoryRows orderedRows(const QStringList &records)
{
    // A record needs all five bars, since t is read up to t[5]; a bar inside a text would shift
    // the parts after it. Name and flag make the first line and the four descriptions the next
    // two, which is the three-line record CategoryRows reads.
    QByteArray file;
    for (const QString &record : records) {
        const QStringList t = record.split(u'|');
        file += Cp1250::encode(t[0]) + '\xB6' + t[1].toLatin1() + "\r\n" + Cp1250::encode(t[2]) + '\xB6' +
                Cp1250::encode(t[3]) + "\r\n" + Cp1250::encode(t[4]) + '\xB6' + Cp1250::encode(t[5]) + "\r\n";
    }
    return CategoryRows(file);
}

QStringList namesInOrder(const CategoryRows &rows, const std::vector<quint32> &order)
{
    QStringList names;
    // The numbers are rows of the file, so they can be passed to text as they are.
    for (const quint32 row : order)
        names.append(Cp1250::decode(rows.text(row, 0)));
    return names;
}

std::vector<quint32> sortedByName(const CategoryRows &rows, bool descending = false)
{
    // Text 0 is the name; 1 to 4 are the descriptions.
    return RowOrder::sorted(rows, RowOrder::fileOrder(rows), {Key::Text, 0}, descending);
}

} // namespace

class TestRowOrder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void namesSortAsTheItemListSortsThem();
    void descendingTurnsTheGroupsOfEqualRowsRound();
    void equalRowsKeepTheOrderShownBefore();
    void sortsByADescriptionAndByTheCheckMark();
};

// Polish letters after their plain ones, letter case ignored, equal names in file order: the order of
// the item list itself.
void TestRowOrder::namesSortAsTheItemListSortsThem()
{
    const QStringList names{"żaba", "Zebra", "ala 2", "Łoś", "ąkla", "ALA 2", "lis", "Ala 2", "Ćma", "cis"};
    QStringList records;
    for (const QString &name : names)
        records.append(name + QStringLiteral("|0| | | | "));
    const CategoryRows rows = orderedRows(records);
    const QStringList sorted = namesInOrder(rows, sortedByName(rows));
    // The three spellings of "ala 2" are equal and keep their file order, rows 2, 5 and 7. ąkla
    // follows them and still comes before cis.
    QCOMPARE(sorted,
             QStringList({"ala 2", "ALA 2", "Ala 2", "ąkla", "cis", "Ćma", "lis", "Łoś", "Zebra", "żaba"}));

    // The same names go through the item list's own model, so a change to one sort that is not
    // made to the other fails here.
    SortedListModel itemList(SortedListModel::Encoding::Cp1250, true);
    std::vector<SortedListModel::Entry> entries;
    for (const QString &name : names)
        entries.push_back({Cp1250::encode(name), false});
    itemList.assign(std::move(entries));
    QStringList listed;
    for (qsizetype row = 0; row < itemList.count(); ++row)
        listed.append(itemList.displayText(row));
    QCOMPARE(sorted, listed);
}

void TestRowOrder::descendingTurnsTheGroupsOfEqualRowsRound()
{
    const CategoryRows rows =
        orderedRows({"b 1|0| | | | ", "A|0| | | | ", "B 1|0| | | | ", "c|0| | | | ", "a|0| | | | "});
    const std::vector<quint32> ascending = sortedByName(rows);
    QCOMPARE(namesInOrder(rows, ascending), QStringList({"A", "a", "b 1", "B 1", "c"}));
    // As file rows the order goes from 1, 4, 0, 2, 3 to 3, 0, 2, 1, 4. A plain reversal would give
    // 3, 2, 0, 4, 1 and swap the equal names as well.
    const std::vector<quint32> descending = RowOrder::sorted(rows, ascending, {Key::Text, 0}, true);
    QCOMPARE(namesInOrder(rows, descending), QStringList({"c", "b 1", "B 1", "A", "a"}));
    // Again the other way is the ascending order once more.
    QCOMPARE(RowOrder::sorted(rows, descending, {Key::Text, 0}, false), ascending);
}

// Sorted by the second description, the rows it finds equal stay in the order of the names.
void TestRowOrder::equalRowsKeepTheOrderShownBefore()
{
    const CategoryRows rows = orderedRows({"Gamma|0| |Łódź| | ", "alfa|0| |gdańsk| | ", "Beta|0| |ŁÓDŹ| | ",
                                           "delta|0| |Gdańsk| | ", "Epsilon|0| |łódź| | "});
    // By name the rows are alfa, Beta, delta, Epsilon, Gamma. The sort by city then takes alfa and
    // delta for Gdańsk and leaves Beta, Epsilon, Gamma for Łódź, each group still by name.
    const std::vector<quint32> byCity = RowOrder::sorted(rows, sortedByName(rows), {Key::Text, 2}, false);
    QCOMPARE(namesInOrder(rows, byCity), QStringList({"alfa", "delta", "Beta", "Epsilon", "Gamma"}));
    // The same key over the file order puts Gamma before Beta, as the file does: the order passed
    // in decides between equal rows.
    const std::vector<quint32> fromFileOrder =
        RowOrder::sorted(rows, RowOrder::fileOrder(rows), {Key::Text, 2}, false);
    QCOMPARE(namesInOrder(rows, fromFileOrder), QStringList({"alfa", "delta", "Gamma", "Beta", "Epsilon"}));
    const std::vector<quint32> descending = RowOrder::sorted(rows, byCity, {Key::Text, 2}, true);
    QCOMPARE(namesInOrder(rows, descending), QStringList({"Beta", "Epsilon", "Gamma", "alfa", "delta"}));
}

void TestRowOrder::sortsByADescriptionAndByTheCheckMark()
{
    const CategoryRows rows =
        orderedRows({"A|-1|x|y|z|Żółw", "B|0|x|y|z|zebra", "C|-1|x|y|z|ćma", "D|0|x|y|z|Cis"});
    // The fourth descriptions sort as Cis, ćma, zebra, Żółw, which is the file order backwards.
    QCOMPARE(namesInOrder(rows, RowOrder::sorted(rows, RowOrder::fileOrder(rows), {Key::Text, 4}, false)),
             QStringList({"D", "C", "B", "A"}));
    // Ascending puts the unticked rows first, and each group keeps its file order.
    const std::vector<quint32> ticked =
        RowOrder::sorted(rows, RowOrder::fileOrder(rows), {Key::CheckMark, 0}, false);
    QCOMPARE(namesInOrder(rows, ticked), QStringList({"B", "D", "A", "C"}));
    QCOMPARE(namesInOrder(rows, RowOrder::sorted(rows, ticked, {Key::CheckMark, 0}, true)),
             QStringList({"A", "C", "B", "D"}));
    // Straight from the file order the result is the same as by way of the ascending sort, because
    // neither sort disturbs the order inside a group.
    QCOMPARE(namesInOrder(rows, RowOrder::sorted(rows, RowOrder::fileOrder(rows), {Key::CheckMark, 0}, true)),
             QStringList({"A", "C", "B", "D"}));
}

KWIB_TEST_GUILESS_MAIN(TestRowOrder)
#include "test_row_order.moc"
