/*
 * Checks how CategoryTableModel lays out the rows of a category file for a view. A test wraps
 * bytes in shared CategoryRows, hands them to the model with open or replaceRows, then reads back
 * texts, check states, captions and counts. Sorts and filters are applied to the same model one
 * after another, so an expected list depends on the calls before it in its test. The filter
 * answers by file row while a view asks by shown row, and the model brings the two together.
 */
#include "format/Cp1250.h"
#include "lists/ShownText.h"
#include "table/CategoryRows.h"
#include "table/CategoryTableModel.h"
#include "table/RowFilter.h"
#include "TempStartDir.h"
#include "TestMain.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QTest>

namespace
{

// In the file the rows are mapa (0), Album (1) and Żaba (2), which is not their order by name, so
// a missing first sort would show. The bytes are Cp1250. Literals break off after \xF3 and \xAF
// because a hex escape swallows the hex digits that follow it, and the next letters, d and a, are
// such digits.
const QByteArray records = kwBytes("mapa|0\nstara|Gda\xF1sk\n | \n"
                                   "Album|-1\nnowy|\xA3\xF3"
                                   "d\x9F\n | \n"
                                   "\xAF"
                                   "aba|0\n |Gda\xF1sk\n | \n");

// The rows are const, so nobody holding this pointer can change them under the model.
std::shared_ptr<const CategoryRows> sharedRows(const QByteArray &file)
{
    return std::make_shared<const CategoryRows>(file);
}

// Asks through rowCount and index, so it sees just the rows shown, in the order shown. A number
// comes back as its digits: Qt::Checked as "2".
QStringList columnTexts(const CategoryTableModel &model, int column, int role = Qt::DisplayRole)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.index(row, column).data(role).toString());
    return texts;
}

// A model as a view holds it, checked by Qt's tester through every change.
struct TestedModel {
    CategoryTableModel model;
    // Has to stay below model: members are built in this order and destroyed in reverse, so the
    // tester is given a finished model and goes away before it.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
};

} // namespace

class TestCategoryTableModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void opensInTheItemListsOrderWithTheColumnsCaptioned();
    void showsTextsCutAndTheMarkAsAState();
    void sortingKeepsTheRowsAViewHoldsOn();
    void showsTheRowsTheFilterMatchedInTheOrderShown();
    void readingAgainKeepsTheColumnSortedBy();
    void handsOutTheRowsShownWhole();
};

void TestCategoryTableModel::opensInTheItemListsOrderWithTheColumnsCaptioned()
{
    TestedModel tested;
    CategoryTableModel &model = tested.model;
    QCOMPARE(model.countText(), QStringLiteral("Wierszy: 0 z 0"));
    model.open(sharedRows(records));
    QCOMPARE(model.columnCount(), 6);
    QStringList captions;
    for (int section = 0; section < model.columnCount(); ++section)
        captions.append(model.headerData(section, Qt::Horizontal, Qt::DisplayRole).toString());
    QCOMPARE(captions, QStringList({"Nazwa", "Zaznaczona", "Opis 1", "Opis 2", "Opis 3", "Opis 4"}));
    QCOMPARE(columnTexts(model, CategoryTableModel::NameColumn), QStringList({"Album", "mapa", "Żaba"}));
    QCOMPARE(columnTexts(model, CategoryTableModel::Description1Column + 1),
             QStringList({"Łódź", "Gdańsk", "Gdańsk"}));
    QCOMPARE(model.sortColumn(), int(CategoryTableModel::NameColumn));
    QCOMPARE(model.sortOrder(), Qt::AscendingOrder);
    QCOMPARE(model.countText(), QStringLiteral("Wierszy: 3 z 3"));
    // The name comes back as the raw Cp1250 bytes of the file, \xAF for Ż, not as the decoded text
    // the columns show.
    QCOMPARE(model.itemName(2), QByteArray("\xAF"
                                           "aba"));
}

// A text longer than a list shows is cut as the lists cut it; the mark is a check state, and a screen
// reader hears "tak" or "nie".
void TestCategoryTableModel::showsTextsCutAndTheMarkAsAState()
{
    TestedModel tested;
    const QByteArray longName(1000, 'x');
    tested.model.open(sharedRows(longName + kwBytes("|-1\n | \n | \nkr\xF3tka|0\n | \n | \n")));
    const CategoryTableModel &model = tested.model;
    QCOMPARE(columnTexts(model, CategoryTableModel::NameColumn),
             QStringList({"krótka", ShownText::fromCp1250(longName)}));
    QCOMPARE(columnTexts(model, CategoryTableModel::NameColumn)[1].size(), ShownText::MaxLength);
    // krótka, with flag 0, sorts before the row of x's, with flag -1, hence unchecked first.
    QCOMPARE(columnTexts(model, CategoryTableModel::CheckedColumn, Qt::CheckStateRole),
             QStringList({QString::number(Qt::Unchecked), QString::number(Qt::Checked)}));
    QCOMPARE(columnTexts(model, CategoryTableModel::CheckedColumn, Qt::AccessibleTextRole),
             QStringList({"nie", "tak"}));
    // The mark has no display text, so a view draws the check box with no word beside it.
    QCOMPARE(columnTexts(model, CategoryTableModel::CheckedColumn), QStringList({"", ""}));
    // The table is read only.
    QVERIFY(!(model.flags(model.index(0, CategoryTableModel::CheckedColumn)) &
              (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)));
}

void TestCategoryTableModel::sortingKeepsTheRowsAViewHoldsOn()
{
    TestedModel tested;
    CategoryTableModel &model = tested.model;
    model.open(sharedRows(records));
    // Starts on Żaba at row 2. The model has to move the index along with its row at each sort; a
    // model reset would make it invalid instead.
    const QPersistentModelIndex zaba = model.index(2, CategoryTableModel::Description1Column);
    model.sort(CategoryTableModel::Description1Column + 1, Qt::AscendingOrder);
    // Equal in "Opis 2", mapa and Żaba keep their order by name.
    QCOMPARE(columnTexts(model, CategoryTableModel::NameColumn), QStringList({"mapa", "Żaba", "Album"}));
    QCOMPARE(zaba.row(), 1);
    QCOMPARE(zaba.column(), int(CategoryTableModel::Description1Column));
    // Descending turns the groups round but not the rows inside them: Album with Łódź comes first,
    // then the two Gdańsk rows, still mapa before Żaba.
    model.sort(CategoryTableModel::Description1Column + 1, Qt::DescendingOrder);
    QCOMPARE(columnTexts(model, CategoryTableModel::NameColumn), QStringList({"Album", "mapa", "Żaba"}));
    QCOMPARE(zaba.row(), 2);
    // Album is the only ticked row, so it leads; mapa and Żaba are equal here and keep their
    // places.
    model.sort(CategoryTableModel::CheckedColumn, Qt::DescendingOrder);
    QCOMPARE(columnTexts(model, CategoryTableModel::NameColumn), QStringList({"Album", "mapa", "Żaba"}));
    model.sort(CategoryTableModel::NameColumn, Qt::DescendingOrder);
    QCOMPARE(columnTexts(model, CategoryTableModel::NameColumn), QStringList({"Żaba", "mapa", "Album"}));
    QCOMPARE(zaba.row(), 0);
}

void TestCategoryTableModel::showsTheRowsTheFilterMatchedInTheOrderShown()
{
    TestedModel tested;
    CategoryTableModel &model = tested.model;
    model.open(sharedRows(records));
    model.sort(CategoryTableModel::NameColumn, Qt::DescendingOrder);
    // Letter case is ignored, so GDAŃSK meets Gdańsk in mapa and Żaba. The optional has no value
    // when a search is stopped; no stop function is passed here, so it is read directly.
    model.showMatching(*RowFilter::matchingRows(*model.rows(), QStringLiteral("GDAŃSK")));
    QCOMPARE(columnTexts(model, CategoryTableModel::NameColumn), QStringList({"Żaba", "mapa"}));
    QCOMPARE(model.countText(), QStringLiteral("Wierszy: 2 z 3"));
    // Sorting sorts what the filter shows, and the filter holds through it.
    model.sort(CategoryTableModel::NameColumn, Qt::AscendingOrder);
    QCOMPARE(columnTexts(model, CategoryTableModel::NameColumn), QStringList({"mapa", "Żaba"}));
    model.showMatching(*RowFilter::matchingRows(*model.rows(), QStringLiteral("kot")));
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.countText(), QStringLiteral("Wierszy: 0 z 3"));
    // Album returns to its place in the current sort, not to the end.
    model.showAll();
    QCOMPARE(columnTexts(model, CategoryTableModel::NameColumn), QStringList({"Album", "mapa", "Żaba"}));
    model.close();
    QCOMPARE(model.rowCount(), 0);
    // rows() is null once the model is closed, so reading through it, as the filter calls above
    // do, needs an open table.
    QVERIFY(!model.rows());
}

void TestCategoryTableModel::readingAgainKeepsTheColumnSortedBy()
{
    TestedModel tested;
    CategoryTableModel &model = tested.model;
    model.open(sharedRows(records));
    model.sort(CategoryTableModel::CheckedColumn, Qt::DescendingOrder);
    // Bez is the last record of the file, but it is ticked, so under the kept sort it stands with
    // Album ahead of the unticked rows.
    model.replaceRows(sharedRows(records + kwBytes("Bez|-1\n | \n | \n")));
    QCOMPARE(columnTexts(model, CategoryTableModel::NameColumn),
             QStringList({"Album", "Bez", "mapa", "Żaba"}));
    QCOMPARE(model.sortColumn(), int(CategoryTableModel::CheckedColumn));
    // Unlike replaceRows, open goes back to the sort by name.
    model.open(sharedRows(records));
    QCOMPARE(model.sortColumn(), int(CategoryTableModel::NameColumn));
    QCOMPARE(columnTexts(model, CategoryTableModel::NameColumn), QStringList({"Album", "mapa", "Żaba"}));
}

void TestCategoryTableModel::handsOutTheRowsShownWhole()
{
    CategoryTableModel model;
    const QByteArray longText(5000, 'a');
    model.open(sharedRows(records + kwBytes("Aaa|-1\n") + longText + kwBytes("|x\n | \n")));
    model.showMatching(*RowFilter::matchingRows(*model.rows(), QStringLiteral("a")));
    QStringList rows;
    for (int shown = 0; shown < model.rowCount(); ++shown) {
        // shownRow gives the whole text: the 5000 letters arrive as 5000, where the display text
        // would be cut. Just the length goes into the string compared.
        const ShownRow row = model.shownRow(shown);
        rows.append(row.name + (row.checked ? u'+' : u'-') + QString::number(row.descriptions[0].size()) +
                    u'|' + row.descriptions[1] + u'|' + row.descriptions[2] + u'|' + row.descriptions[3]);
    }
    QCOMPARE(rows,
             QStringList({"Aaa+5000|x| | ", "Album+4|Łódź| | ", "mapa-5|Gdańsk| | ", "Żaba-1|Gdańsk| | "}));
}

KWIB_TEST_GUILESS_MAIN(TestCategoryTableModel)
#include "test_category_table_model.moc"
