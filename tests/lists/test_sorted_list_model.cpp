/*
 * Checks that SortedListModel keeps its entries in Polish order without regard to letter case,
 * with equal entries in a stable order and each check mark staying with its entry. Entries go in
 * as encoded bytes, one by one or in bulk, and are read back as bytes, as whole text or through
 * the model's roles. Renaming and reordering are two steps: renameAt leaves the entry in its row,
 * and moveIntoPlace then has to give what a stable sort of the renamed list gives.
 */
#include "format/Cp1250.h"
#include "lists/Collation.h"
#include "lists/ShownText.h"
#include "lists/SortedListModel.h"
#include "StableOrder.h"
#include "TestMain.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace
{

// Gives the Windows-1250 bytes that a model made with Encoding::Cp1250 takes. Plain ASCII literals
// have the same bytes in that encoding, so the tests pass those directly.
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
    void bigBulkAssignIsStable();
    void checkMarksFollowTheirEntriesIntoPlace();
    void movingIntoPlaceMatchesAStableSort_data();
    void movingIntoPlaceMatchesAStableSort();
    void tickingChangesOnlyWhatIsShown();
    void viewsGetABoundedTextOfALongEntry_data();
    void viewsGetABoundedTextOfALongEntry();
    void passesTheModelTester();
};

void TestSortedListModel::sortsInPolishIgnoringCase()
{
    SortedListModel model(SortedListModel::Encoding::Cp1250, true);
    for (const char16_t *t :
         {u"Zakupy", u"żaba", u"alfa", u"Beta", u"ćma", u"cebula", u"Łódź", u"lis", u"zebra"})
        model.insertSorted(cp(t));
    // ć, ł and ż are letters of their own, so ćma follows cebula, Łódź follows lis and żaba comes
    // after zebra.
    QCOMPARE(shown(model),
             QStringList({"alfa", "Beta", "cebula", "ćma", "lis", "Łódź", "Zakupy", "zebra", "żaba"}));
}

void TestSortedListModel::insertsAfterEqualEntries()
{
    SortedListModel model(SortedListModel::Encoding::Cp1250, true);
    model.insertSorted("abc", true);
    model.insertSorted("b");
    // The returned row is the place after the last equal entry: Abc goes to row 1, behind the
    // checked abc, and the second abc to row 2, behind both.
    QCOMPARE(model.insertSorted("Abc"), 1);
    QCOMPARE(model.insertSorted("abc"), 2);
    QCOMPARE(model.text(0), QByteArray("abc"));
    QVERIFY(model.isChecked(0));
    QVERIFY(!model.isChecked(1));
    QCOMPARE(model.indexOf("abc"), 0);
    // The search compares exact bytes, unlike the sorting: starting from row 1 it passes over Abc
    // and finds the abc in row 2, and ABC is not found at all.
    QCOMPARE(model.indexOf("abc", 1), 2);
    QCOMPARE(model.indexOf("ABC"), -1);
}

void TestSortedListModel::bulkAssignMatchesInsertingOneByOne()
{
    // Alfa, alfa and ALFA sort as equals, as do both spellings of ósemka, so comparing the bytes
    // row by row also shows whether equals kept their order. The empty text must come first.
    const QList<QByteArray> texts{"delta", "Alfa",        "alfa", cp(u"ósemka"), "ALFA", "beta",
                                  "",      cp(u"Ósemka"), "o"};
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

// Letter case is ignored, so the case of each letter can number entries that all sort equal.
QByteArray numberedInCase(char letter, int number)
{
    // Bit n of number makes letter n upper case, so 5 with 'a' gives "AaA" followed by thirteen
    // small letters. The letter must be a small ASCII one and the number must fit in 16 bits.
    QByteArray text(16, letter);
    for (int bit = 0; bit < 16; ++bit) {
        if (number & (1 << bit))
            text[bit] = char(text[bit] - 'a' + 'A');
    }
    return text;
}

// Reverses numberedInCase: capitals at positions 0 and 2 give 1 + 4 = 5, whichever letter was
// used.
int numberOf(const QByteArray &text)
{
    int number = 0;
    for (int bit = 0; bit < 16; ++bit) {
        if (text[bit] >= 'A' && text[bit] <= 'Z')
            number |= 1 << bit;
    }
    return number;
}

// Big enough that its halves are sorted apart and merged, with equals on both sides of the cut.
void TestSortedListModel::bigBulkAssignIsStable()
{
    // Must stay within 65536, the count of numbers that 16 letters can tell apart.
    constexpr int Size = 10000;
    std::vector<SortedListModel::Entry> entries;
    // Numbers divisible by 3 become b and the others a, so the two groups are interleaved before
    // sorting: b0, a1, a2, b3. Even numbers are checked, which lets the loop below work out the
    // mark from the text alone.
    for (int i = 0; i < Size; ++i)
        entries.push_back({numberedInCase(i % 3 == 0 ? 'b' : 'a', i), i % 2 == 0});
    SortedListModel model(SortedListModel::Encoding::Cp1250, true);
    model.assign(entries);
    QCOMPARE(model.count(), Size);
    int previous = -1;
    char previousLetter = 'a';
    for (qsizetype row = 0; row < model.count(); ++row) {
        // Setting bit 0x20 turns an ASCII capital into its small letter, since the first letter is
        // a capital for odd numbers.
        const char letter = char(model.text(row)[0] | 0x20);
        const int number = numberOf(model.text(row));
        if (letter != previousLetter) {
            // The letter may change just once, from a to b. The count then starts again from -1
            // because the b entries begin with number 0.
            QCOMPARE(previousLetter, 'a');
            previous = -1;
        }
        // Within one letter the numbers must rise strictly, as they did in the input; swapped
        // equals or an entry present twice would fail here.
        QVERIFY2(number > previous, qPrintable(QStringLiteral("row %1").arg(row)));
        QCOMPARE(letter, number % 3 == 0 ? 'b' : 'a');
        QCOMPARE(model.isChecked(row), number % 2 == 0);
        previous = number;
        previousLetter = letter;
    }
    QCOMPARE(previousLetter, 'b');
}

void TestSortedListModel::movingIntoPlaceMatchesAStableSort_data()
{
    QTest::addColumn<QByteArrayList>("entries");
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("renamed");
    // Already in order when case is ignored, so a stable assign keeps it as written and the row
    // column counts into this list.
    const QByteArrayList equals{"a", "abc", "Abc", "ABC", "aBC", "b"};
    QTest::newRow("to the equals before it") << equals << 5 << QByteArray("abC");
    QTest::newRow("to the equals after it") << equals << 0 << QByteArray("abC");
    QTest::newRow("stays among its equals, first") << equals << 1 << QByteArray("ABc");
    QTest::newRow("stays among its equals, middle") << equals << 2 << QByteArray("ABc");
    QTest::newRow("stays among its equals, last") << equals << 4 << QByteArray("ABc");
    // az sorts after every spelling of abc and before b, so the entry goes from row 2 to row 4.
    QTest::newRow("leaves its equals forwards") << equals << 2 << QByteArray("az");
    QTest::newRow("leaves its equals backwards") << equals << 3 << QByteArray("A");
    QTest::newRow("equal to the first") << equals << 3 << QByteArray("A");
    QTest::newRow("equal to the last") << equals << 2 << QByteArray("B");
    QTest::newRow("all equal") << QByteArrayList{"x", "X", "x", "X"} << 1 << QByteArray("x");
    QTest::newRow("alone") << QByteArrayList{"x"} << 0 << QByteArray("y");
}

void TestSortedListModel::movingIntoPlaceMatchesAStableSort()
{
    QFETCH(QByteArrayList, entries);
    QFETCH(int, row);
    QFETCH(QByteArray, renamed);
    std::vector<SortedListModel::Entry> sorted;
    for (const QByteArray &text : entries)
        sorted.push_back({text, false});
    SortedListModel moved(SortedListModel::Encoding::Cp1250, true);
    moved.assign(sorted);
    // The mark tells the renamed entry from its equals of the same bytes.
    moved.renameAt(row, renamed);
    // Set after the rename and before the move, while row still names the renamed entry.
    moved.setChecked(row, true);
    std::vector<QString> texts;
    for (qsizetype i = 0; i < moved.count(); ++i)
        texts.push_back(moved.displayText(i));
    // Worked out from the renamed but not yet moved list: order[i] is the old row that belongs at
    // place i. For row 2 renamed to az it is 0, 1, 3, 4, 2, 5.
    const std::vector<qsizetype> order = stableOrder(texts);
    // Taken before the move, so it ends on the marked entry only if the model carries persistent
    // indexes along with the rows.
    const QPersistentModelIndex followed(moved.index(row));
    moved.moveIntoPlace(row);
    for (qsizetype i = 0; i < moved.count(); ++i) {
        QCOMPARE(moved.displayText(i), texts[size_t(order[size_t(i)])]);
        QCOMPARE(moved.isChecked(i), order[size_t(i)] == row);
    }
    QVERIFY(moved.isChecked(followed.row()));
}

void TestSortedListModel::checkMarksFollowTheirEntriesIntoPlace()
{
    SortedListModel model(SortedListModel::Encoding::Cp1250, true);
    model.assign({{"a", false}, {"m", true}, {"z", false}});
    model.renameAt(0, "q");
    // The renamed entry is out of order here on purpose: the order is restored only by
    // moveIntoPlace.
    QCOMPARE(shown(model), QStringList({"q", "m", "z"}));
    model.setChecked(0, true);
    model.moveIntoPlace(0);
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
    // One tick must announce itself exactly once.
    QCOMPARE(changed.count(), 1);
    QVERIFY(model.flags(model.index(0)) & Qt::ItemIsUserCheckable);

    // Made without check marks, the model must refuse the tick, return no check state and not
    // offer the entry as checkable.
    SortedListModel plain(SortedListModel::Encoding::CategoryFile, false);
    plain.insertSorted("a");
    QVERIFY(!plain.setData(plain.index(0), Qt::Checked, Qt::CheckStateRole));
    QVERIFY(!plain.data(plain.index(0), Qt::CheckStateRole).isValid());
    QVERIFY(!(plain.flags(plain.index(0)) & Qt::ItemIsUserCheckable));
}

void TestSortedListModel::viewsGetABoundedTextOfALongEntry_data()
{
    QTest::addColumn<SortedListModel::Encoding>("encoding");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("whole");
    // Over five million characters: ż takes one byte in Windows-1250 and two in UTF-8, so both
    // encodings are tried at great length. The category file's name also carries ".kw", which the
    // displayed text leaves out.
    const QString longText = QString(5 * 1024 * 1024, u'ż') + QStringLiteral("koniec");
    QTest::newRow("Windows-1250") << SortedListModel::Encoding::Cp1250 << Cp1250::encode(longText)
                                  << longText;
    QTest::newRow("category file") << SortedListModel::Encoding::CategoryFile << longText.toUtf8() + ".kw"
                                   << longText;
}

void TestSortedListModel::viewsGetABoundedTextOfALongEntry()
{
    QFETCH(SortedListModel::Encoding, encoding);
    QFETCH(QByteArray, text);
    QFETCH(QString, whole);
    SortedListModel model(encoding, true);
    model.insertSorted("a");
    model.insertSorted(text);
    // The ellipsis counts towards the limit, so a cut text is exactly MaxLength characters long.
    // Only the roles read by views are cut; text and displayText still return the whole entry.
    const QString bounded = whole.left(ShownText::MaxLength - 1) + u'…';
    QCOMPARE(model.data(model.index(1), Qt::DisplayRole).toString(), bounded);
    QCOMPARE(model.data(model.index(1), Qt::AccessibleTextRole).toString(), bounded);
    QCOMPARE(model.data(model.index(0), Qt::DisplayRole).toString(), QStringLiteral("a"));
    QCOMPARE(model.text(1), text);
    QCOMPARE(model.displayText(1), whole);
}

void TestSortedListModel::passesTheModelTester()
{
    SortedListModel model(SortedListModel::Encoding::Cp1250, true);
    // Attached before the first change, so that it follows every later signal and reports a broken
    // model rule as a test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.assign({{"b", false}, {"a", true}});
    model.insertSorted("c");
    // Row 2 holds c; as "0" it sorts before the letters and moves to row 0, giving 0, a, b.
    // Removing row 1 then takes away the checked a, so the mark read below can come only from
    // setData.
    model.renameAt(2, "0");
    model.moveIntoPlace(2);
    model.removeAt(1);
    model.setData(model.index(0), Qt::Checked, Qt::CheckStateRole);
    QCOMPARE(model.data(model.index(0), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    model.clear();
    QCOMPARE(model.rowCount(), 0);
}

KWIB_TEST_GUILESS_MAIN(TestSortedListModel)
#include "test_sorted_list_model.moc"
