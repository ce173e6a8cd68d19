/*
 * Checks the frame shared by the application's dialogs: a fixed size, a panel that fills what the
 * title bar leaves, a place on top centred on the main window, and no closing by Escape. The
 * layout test runs with and without a title bar; the others use the default frame.
 */
#include "controls/FlatDialog.h"
#include "controls/TitleBar.h"
#include "TestMain.h"

#include <QFrame>
#include <QTest>

class TestFlatDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void framesItsPanelBelowTheTitleBar_data();
    void framesItsPanelBelowTheTitleBar();
    void standsOnTopCentredOnTheMainWindow();
    void escapeLeavesItOpen();
};

void TestFlatDialog::framesItsPanelBelowTheTitleBar_data()
{
    QTest::addColumn<bool>("withTitleBar");
    QTest::addColumn<QRect>("panel");
    // The title bar takes 19 of the 105 pixels, which leaves 105 - 19 = 86 for the panel. Without
    // it the panel gets the full height.
    QTest::newRow("dialog") << true << QRect(0, 19, 237, 86);
    QTest::newRow("wait window") << false << QRect(0, 0, 237, 105);
}

void TestFlatDialog::framesItsPanelBelowTheTitleBar()
{
    QFETCH(bool, withTitleBar);
    QFETCH(QRect, panel);
    QWidget main;
    FlatDialog dialog(&main, QStringLiteral("Dodaj kategorię"), {237, 105},
                      withTitleBar ? FlatDialog::Frame::WithTitleBar : FlatDialog::Frame::WithoutTitleBar);
    QCOMPARE(dialog.size(), QSize(237, 105));
    // Equal limits mean the user cannot resize the dialog.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QCOMPARE(dialog.panel()->geometry(), panel);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Dodaj kategorię"));
    QCOMPARE(dialog.titleBar() != nullptr, withTitleBar);
    if (withTitleBar) {
        QCOMPARE(dialog.titleBar()->geometry(), QRect(0, 0, 237, 19));
        QCOMPARE(dialog.titleBar()->caption(), QStringLiteral("Dodaj kategorię"));
    }
}

void TestFlatDialog::standsOnTopCentredOnTheMainWindow()
{
    // Without a window frame the outer and inner geometry agree, so decorations cannot shift the
    // centre.
    QWidget main(nullptr, Qt::FramelessWindowHint);
    main.setGeometry(40, 30, 563, 401);
    main.show();
    FlatDialog dialog(&main, QStringLiteral("Zmień wpis"), {328, 305});
    QVERIFY(dialog.isModal());
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.frameGeometry().center(), main.frameGeometry().center());

    // Centring has to happen on each showing, not just the first. The main window moves by (60,
    // 30) while the dialog is hidden, so its centre goes from (321, 230) to (381, 260) and a
    // remembered position would be wrong.
    dialog.hide();
    main.move(100, 60);
    dialog.show();
    QCOMPARE(dialog.frameGeometry().center(), main.frameGeometry().center());
}

void TestFlatDialog::escapeLeavesItOpen()
{
    QWidget main;
    FlatDialog dialog(&main, QStringLiteral("Zapisz kategorie"), {250, 361});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // QDialog rejects itself on Escape by default, so the dialog has to stop the key from getting
    // that far.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
}

KWIB_TEST_MAIN(TestFlatDialog)
#include "test_flat_dialog.moc"
