#include "controls/FlatListView.h"
#include "storage/SortedListModel.h"

#include <QApplication>
#include <QSignalSpy>
#include <QStyle>
#include <QtTest>

namespace
{

// A shown list of three checkable entries, nothing current.
struct ShownList {
    SortedListModel model{SortedListModel::Encoding::Cp1250, true};
    FlatListView view;

    ShownList()
    {
        model.assign({{"alfa", false}, {"beta", true}, {"gamma", false}});
        view.setModel(&model);
        view.resize(200, 100);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            qFatal("list not shown");
    }

    QPoint textOf(int row) const { return view.visualRect(model.index(row)).center() + QPoint(40, 0); }

    QPoint checkBoxOf(int row) const
    {
        QStyleOptionViewItem option;
        option.initFrom(&view);
        option.rect = view.visualRect(model.index(row));
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        option.text = model.displayText(row);
        return view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &view).center();
    }
};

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
};

void TestFlatListView::entriesAreFifteenPixelsHigh()
{
    ShownList list;
    QCOMPARE(list.view.visualRect(list.model.index(0)).height(), 15);
    QCOMPARE(list.view.visualRect(list.model.index(2)).top(), 30);
}

void TestFlatListView::eachClickChoosesOnce()
{
    ShownList list;
    QSignalSpy chosen(&list.view, &FlatListView::chosen);
    QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {}, list.textOf(1));
    QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {}, list.textOf(1));
    QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {}, list.textOf(0));
    QCOMPARE(rows(chosen), QList<int>({1, 1, 0}));
    QCOMPARE(list.view.currentIndex().row(), 0);
}

void TestFlatListView::clickOnACheckBoxSelectsItsEntry()
{
    ShownList list;
    QSignalSpy chosen(&list.view, &FlatListView::chosen);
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
    QTest::keyClick(&list.view, Qt::Key_Down);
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

    list.view.setCurrentIndex(list.model.index(1));
    QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {}, list.textOf(0));
    // Removing the current entry moves the current index without a choice.
    list.model.removeAt(0);
    list.model.assign({{"delta", false}});
    QCOMPARE(rows(chosen), QList<int>({0}));
}

void TestFlatListView::doubleClickAnywhereIsReported()
{
    ShownList list;
    QSignalSpy doubled(&list.view, &FlatListView::doubleClickedAnywhere);
    QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {}, list.textOf(1));
    QTest::mouseDClick(list.view.viewport(), Qt::LeftButton, {}, list.textOf(1));
    QTest::mouseDClick(list.view.viewport(), Qt::LeftButton, {}, QPoint(100, 90));
    QTest::mouseDClick(list.view.viewport(), Qt::RightButton, {}, QPoint(100, 90));
    QCOMPARE(doubled.count(), 2);
}

void TestFlatListView::firstArrowKeyAfterARefillChoosesTheFirstEntry()
{
    ShownList list;
    list.view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&list.view));
    QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {}, list.textOf(1));
    list.model.assign({{"delta", false}, {"epsilon", false}});
    list.view.clearFocus();
    QSignalSpy chosen(&list.view, &FlatListView::chosen);
    list.view.setFocus(Qt::TabFocusReason);
    QVERIFY(!list.view.currentIndex().isValid());
    QTest::keyClick(&list.view, Qt::Key_Down);
    QCOMPARE(rows(chosen), QList<int>({0}));
}

QTEST_MAIN(TestFlatListView)
#include "test_flat_list_view.moc"
