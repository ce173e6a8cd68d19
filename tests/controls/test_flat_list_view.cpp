/*
 * Sends mouse and keyboard events to a list view of checkable entries and records when it reports
 * a choice. A choice is a user's act: a click, a ticked box or an arrow key that moves. Changes
 * made by the program or the model are not. Further tests hold the highlight to the reported entry
 * at the moment of the report, and cover double clicks, focus after a refill and dragging.
 */
#include "controls/FlatListView.h"
#include "lists/SortedListModel.h"
#include "TestMain.h"

#include <QApplication>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

namespace
{

// A shown list of three checkable entries, nothing current.
struct ShownList {
    // Declared before the view, so the view is destroyed first and never outlives the model it
    // shows.
    SortedListModel model{SortedListModel::Encoding::Cp1250, true};
    FlatListView view;

    ShownList()
    {
        model.assign({{"alfa", false}, {"beta", true}, {"gamma", false}});
        view.setModel(&model);
        view.resize(200, 100);
        view.show();
        // QVERIFY would only leave this constructor and let the test click on a view that is not
        // on screen, so a failure ends the program.
        if (!QTest::qWaitForWindowExposed(&view))
            qFatal("list not shown");
    }

    // Forty pixels right of the row's middle, a point on the entry but well away from its check
    // box.
    QPoint textOf(int row) const { return view.visualRect(model.index(row)).center() + QPoint(40, 0); }

    QPoint checkBoxOf(int row) const
    {
        // Only the style knows where the box is drawn, so an option like the one used for painting
        // is filled in by hand. Without HasCheckIndicator the style would reserve no room for a
        // box.
        QStyleOptionViewItem option;
        option.initFrom(&view);
        option.rect = view.visualRect(model.index(row));
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        option.text = model.displayText(row);
        return view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &view).center();
    }
};

// The rows highlighted now.
QList<int> highlighted(const FlatListView &view)
{
    QList<int> result;
    for (const QModelIndex &index : view.selectionModel()->selectedIndexes())
        result.append(index.row());
    return result;
}

// The signal's first argument is a QModelIndex, which keeps its row number by value, so the rows
// can still be read after the model has changed.
QList<int> rows(const QSignalSpy &spy)
{
    QList<int> result;
    for (const QList<QVariant> &call : spy)
        result.append(call.at(0).toModelIndex().row());
    return result;
}

} // namespace

class TestFlatListView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void entriesAreFifteenPixelsHigh();
    void eachClickChoosesOnce();
    void clickOnACheckBoxSelectsItsEntry();
    void keyboardMovesChoose();
    void otherButtonsAndTheProgramChooseNothing();
    void doubleClickAnywhereIsReported();
    void firstArrowKeyAfterARefillChoosesTheFirstEntry();
    void eachChoiceIsHighlightedBeforeItIsReported_data();
    void eachChoiceIsHighlightedBeforeItIsReported();
    void draggingMovesNeitherChoiceNorHighlight();
};

void TestFlatListView::entriesAreFifteenPixelsHigh()
{
    ShownList list;
    QCOMPARE(list.view.visualRect(list.model.index(0)).height(), 15);
    // Two rows of 15 pixels lie above the third.
    QCOMPARE(list.view.visualRect(list.model.index(2)).top(), 30);
}

void TestFlatListView::eachClickChoosesOnce()
{
    ShownList list;
    QSignalSpy chosen(&list.view, &FlatListView::chosen);
    QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {}, list.textOf(1));
    // The second click hits the entry that is already current. The current index does not change,
    // so a view that relied on that change alone would miss this choice.
    QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {}, list.textOf(1));
    QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {}, list.textOf(0));
    QCOMPARE(rows(chosen), QList<int>({1, 1, 0}));
    QCOMPARE(list.view.currentIndex().row(), 0);
}

void TestFlatListView::clickOnACheckBoxSelectsItsEntry()
{
    ShownList list;
    QSignalSpy chosen(&list.view, &FlatListView::chosen);
    // One click has to do three things: tick the box, make the entry current and report it, and
    // report it once although both the tick and the move could trigger it.
    QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {}, list.checkBoxOf(2));
    QCOMPARE(rows(chosen), QList<int>({2}));
    QCOMPARE(list.view.currentIndex().row(), 2);
    QVERIFY(list.view.selectionModel()->isSelected(list.model.index(2)));
    QVERIFY(list.model.isChecked(2));

    // Ticking the current entry's box again chooses it again, once.
    QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {}, list.checkBoxOf(2));
    QCOMPARE(rows(chosen), QList<int>({2, 2}));
    QVERIFY(!list.model.isChecked(2));
}

void TestFlatListView::keyboardMovesChoose()
{
    ShownList list;
    QSignalSpy chosen(&list.view, &FlatListView::chosen);
    QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {}, list.textOf(0));
    QTest::keyClick(&list.view, Qt::Key_Down);
    QTest::keyClick(&list.view, Qt::Key_Down);
    // The first two presses go from row 0 to 1 and 2. The third finds no further row and must stay
    // silent.
    QTest::keyClick(&list.view, Qt::Key_Down);
    // Space ticks the current entry, but does not count as choosing it.
    QTest::keyClick(&list.view, Qt::Key_Space);
    QCOMPARE(rows(chosen), QList<int>({0, 1, 2}));
    QVERIFY(list.model.isChecked(2));
}

void TestFlatListView::otherButtonsAndTheProgramChooseNothing()
{
    ShownList list;
    QSignalSpy chosen(&list.view, &FlatListView::chosen);
    QTest::mouseClick(list.view.viewport(), Qt::RightButton, {}, list.textOf(1));
    QTest::mouseClick(list.view.viewport(), Qt::MiddleButton, {}, list.textOf(1));
    QVERIFY(!list.view.selectionModel()->hasSelection());

    // A current index set by code is not a choice, so row 1 must be missing from the list at the
    // end.
    list.view.setCurrentIndex(list.model.index(1));
    QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {}, list.textOf(0));
    // Removing the current entry moves the current index without a choice.
    list.model.removeAt(0);
    // A refill drops the current entry too, again without a report.
    list.model.assign({{"delta", false}});
    QCOMPARE(rows(chosen), QList<int>({0}));
}

void TestFlatListView::doubleClickAnywhereIsReported()
{
    ShownList list;
    QSignalSpy doubled(&list.view, &FlatListView::doubleClickedAnywhere);
    QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {}, list.textOf(1));
    QTest::mouseDClick(list.view.viewport(), Qt::LeftButton, {}, list.textOf(1));
    // The three rows end at 45 pixels, so y = 90 is empty space below them. A left double click
    // counts there as well, a right one does not, which makes two in all.
    QTest::mouseDClick(list.view.viewport(), Qt::LeftButton, {}, QPoint(100, 90));
    QTest::mouseDClick(list.view.viewport(), Qt::RightButton, {}, QPoint(100, 90));
    QCOMPARE(doubled.count(), 2);
}

void TestFlatListView::firstArrowKeyAfterARefillChoosesTheFirstEntry()
{
    ShownList list;
    // Keyboard focus goes to the active window only, and this test depends on a real focus change.
    list.view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&list.view));
    QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {}, list.textOf(1));
    list.model.assign({{"delta", false}, {"epsilon", false}});
    // Focus has to be given up first, or setFocus() below would change nothing and no focus event
    // would arrive.
    list.view.clearFocus();
    QSignalSpy chosen(&list.view, &FlatListView::chosen);
    list.view.setFocus(Qt::TabFocusReason);
    // On gaining focus without a current entry, QAbstractItemView makes the first one current. The
    // Down key would then move on to row 1 and row 0 would be skipped, so the index must still be
    // invalid here.
    QVERIFY(!list.view.currentIndex().isValid());
    QTest::keyClick(&list.view, Qt::Key_Down);
    QCOMPARE(rows(chosen), QList<int>({0}));
}

void TestFlatListView::eachChoiceIsHighlightedBeforeItIsReported_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<QList<int>>("choices");
    // Each list begins with 1 because the test clicks row 1 before making the gesture in question.
    QTest::newRow("click") << QStringLiteral("click") << QList<int>{1, 2};
    QTest::newRow("check box") << QStringLiteral("check box") << QList<int>{1, 2};
    QTest::newRow("arrow key") << QStringLiteral("arrow key") << QList<int>{1, 2};
    // In Qt's item views a Ctrl click can deselect the entry it hits. Here it has to report row 1
    // again and leave it highlighted.
    QTest::newRow("Ctrl click on the chosen entry") << QStringLiteral("Ctrl click") << QList<int>{1, 1};
}

// Whoever hears of a choice (the category load with its wait window and error box, the item's
// descriptions) sees that entry highlighted, and it stays highlighted after the gesture.
void TestFlatListView::eachChoiceIsHighlightedBeforeItIsReported()
{
    QFETCH(QString, gesture);
    QFETCH(QList<int>, choices);
    ShownList list;
    QList<int> chosenRows;
    QList<QList<int>> highlightedWhenChosen;
    // The lambda runs inside the signal's emission, so it sees the highlight at that very moment.
    // A signal spy could only be compared with the state after the gesture.
    connect(&list.view, &FlatListView::chosen, this, [&](const QModelIndex &index) {
        chosenRows.append(index.row());
        highlightedWhenChosen.append(highlighted(list.view));
    });
    QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {}, list.textOf(1));
    if (gesture == u"click") {
        QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {}, list.textOf(2));
    } else if (gesture == u"check box") {
        QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {}, list.checkBoxOf(2));
    } else if (gesture == u"arrow key") {
        QTest::keyClick(&list.view, Qt::Key_Down);
    } else {
        QTest::mouseClick(list.view.viewport(), Qt::LeftButton, Qt::ControlModifier, list.textOf(1));
    }
    // This also guards the constLast() calls below, which need at least one recorded row.
    QCOMPARE(chosenRows, choices);
    for (qsizetype i = 0; i < chosenRows.size(); ++i)
        QCOMPARE(highlightedWhenChosen.at(i), QList<int>{chosenRows.at(i)});
    QCOMPARE(highlighted(list.view), QList<int>{chosenRows.constLast()});
    QCOMPARE(list.view.currentIndex().row(), chosenRows.constLast());
}

// Pressing on one entry and letting go over another, as a person dragging does.
void TestFlatListView::draggingMovesNeitherChoiceNorHighlight()
{
    ShownList list;
    QSignalSpy chosen(&list.view, &FlatListView::chosen);
    QWidget *viewport = list.view.viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, list.textOf(0));
    // Built by hand to look like a real drag: no button caused the move, but the left one is held
    // down during it.
    QMouseEvent move(QEvent::MouseMove, list.textOf(2), viewport->mapToGlobal(list.textOf(2)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, list.textOf(2));
    // The press alone chooses row 0. Neither the move nor the release over row 2 may add a choice
    // or carry the highlight along.
    QCOMPARE(rows(chosen), QList<int>{0});
    QCOMPARE(highlighted(list.view), QList<int>{0});
    QCOMPARE(list.view.currentIndex().row(), 0);
}

KWIB_TEST_MAIN(TestFlatListView)
#include "test_flat_list_view.moc"
