/*
 * Pins down how the main window looks right after its start: where each control stands, what kind
 * of window it is, and which colours and fonts it uses. Every test shows a fresh StartedWindow
 * first, because visibility and style sheets take effect only then. Two tests are tables, one of
 * rectangles and one of looks written as strings, so that colours and fonts fit in the same
 * column.
 */
#include "controls/FlatListView.h"
#include "StartedWindow.h"
#include "TestMain.h"

#include <QAbstractScrollArea>
#include <QTest>

class TestMainWindowLook : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void controlsStandWhereTheLayoutPutsThem_data();
    void controlsStandWhereTheLayoutPutsThem();
    void isABorderlessWindowOfItsOwnSize();
    void sharesTheCommonLook_data();
    void sharesTheCommonLook();
};

void TestMainWindowLook::controlsStandWhereTheLayoutPutsThem_data()
{
    QTest::addColumn<QString>("parent");
    // Relative to the parent named beside it, as QWidget::geometry() gives it. The search box at
    // 8, 20 in its group at 336, 184 in the panel at 0, 19 thus stands at 344, 223 in the window.
    QTest::addColumn<QRect>("geometry");
    const auto row = [](const char *name, const char *parent, QRect geometry) {
        QTest::newRow(name) << QString::fromLatin1(parent) << geometry;
    };
    row("titleBar", "mainWindow", {0, 0, 563, 19});
    row("infoButton", "titleBar", {3, 2, 15, 15});
    row("minimizeButton", "titleBar", {529, 2, 15, 15});
    row("closeButton", "titleBar", {545, 2, 15, 15});
    // The title bar's 19 rows and the panel's 382 add up to the window height of 401 that
    // isABorderlessWindowOfItsOwnSize() checks, so the three numbers change together.
    row("panel", "mainWindow", {0, 19, 563, 382});
    row("itemList", "panel", {8, 8, 313, 233});
    // Stacked controls overlap by one row: the list covers rows 8 to 240 and the gauge begins at
    // 240. The count panel and the button row below follow the same pattern.
    row("loadGauge", "panel", {8, 240, 313, 9});
    row("countPanel", "panel", {8, 248, 313, 17});
    row("addItemButton", "panel", {16, 264, 81, 17});
    row("changeItemButton", "panel", {112, 264, 89, 17});
    row("deleteItemButton", "panel", {216, 264, 81, 17});
    row("categoryCaption", "panel", {336, 15, 145, 15});
    row("categoryList", "panel", {344, 32, 193, 97});
    row("addCategoryButton", "panel", {352, 128, 81, 17});
    row("deleteCategoryButton", "panel", {448, 128, 81, 17});
    row("searchGroup", "panel", {336, 184, 217, 65});
    row("searchBox", "searchGroup", {8, 20, 145, 21});
    row("searchButton", "searchGroup", {160, 20, 49, 21});
    row("searchGauge", "searchGroup", {8, 48, 201, 8});
    row("descriptionGroup", "panel", {40, 290, 497, 81});
    // The four labels are 15 high and 16 apart, which leaves one free row between them.
    row("description1", "descriptionGroup", {8, 15, 481, 15});
    row("description2", "descriptionGroup", {8, 31, 481, 15});
    row("description3", "descriptionGroup", {8, 47, 481, 15});
    row("description4", "descriptionGroup", {8, 63, 481, 15});
}

void TestMainWindowLook::controlsStandWhereTheLayoutPutsThem()
{
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    StartedWindow started;
    started.show();
    // findChild() searches the whole tree below the window, so finding the control says nothing of
    // its parent; that is compared on its own.
    const QWidget *widget =
        started.window->findChild<QWidget *>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->geometry(), geometry);
    // A widget counts as visible only when all its ancestors are, so this needs the window to have
    // been shown.
    QVERIFY(widget->isVisible());
}

void TestMainWindowLook::isABorderlessWindowOfItsOwnSize()
{
    StartedWindow started;
    started.show();
    MainWindow &window = *started.window;
    QCOMPARE(window.size(), QSize(563, 401));
    // Equal limits keep the window from being resized; with the size checked above they fix it at
    // 563 by 401.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(!window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(window.windowTitle(), QStringLiteral("Kwib 2"));
    // The centre is that of the whole screen, not of the area that desktop panels leave free.
    QCOMPARE(window.frameGeometry().center(), window.screen()->geometry().center());
    // The models are compared by address: the views must show the very lists that the presenter
    // and the session hold, not copies of them.
    QCOMPARE(window.itemListView()->model(), &window.presenter().itemList());
    QCOMPARE(window.categoryListView()->model(), &window.session().categoryList());
}

void TestMainWindowLook::sharesTheCommonLook_data()
{
    // Several rows look at one control, so the tag is free text here and the object name has a
    // column of its own.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("aspect");
    QTest::addColumn<QString>("look");
    // Lower case with a leading #, because the test compares it as a string with what
    // QColor::name() returns.
    const char *const window = "#2d6b9f";
    const auto row = [](const char *tag, const char *control, const char *aspect, const char *look) {
        QTest::newRow(tag) << QString::fromLatin1(control) << QString::fromLatin1(aspect)
                           << QString::fromLatin1(look);
    };
    row("window background", "mainWindow", "background", window);
    row("item list background", "itemList", "background", window);
    row("item list text", "itemList", "text", "#ffffff");
    row("category list background", "categoryList", "background", window);
    row("category list text", "categoryList", "text", "#ffffff");
    row("search box background", "searchBox", "background", window);
    row("search box text", "searchBox", "text", "#ffffff");
    row("count panel text", "countPanel", "text", "#ffffff");
    row("description text", "description1", "text", "#ffffff");
    row("plain label text", "categoryCaption", "text", "#000000");
    row("group caption", "descriptionGroup", "text", "#000000");
    row("button background", "addItemButton", "background", window);
    row("button text", "addItemButton", "text", "#000000");
    // Font looks are written as the test builds them: family, pixel size, then "bold" and "struck
    // out" in that order where they apply.
    row("text font", "addItemButton", "font", "Comic Sans MS 11px");
    row("title bar", "titleBar", "background", "#000000");
    row("+ font", "infoButton", "font", "Arial Black 13px bold");
    row("_ font", "minimizeButton", "font", "Arial Black 15px bold struck out");
    row("X font", "closeButton", "font", "System 13px bold");
}

// How each control is painted once its style sheet has been applied: the colours its style draws
// with, or the font it asks for.
void TestMainWindowLook::sharesTheCommonLook()
{
    QFETCH(QString, control);
    QFETCH(QString, aspect);
    QFETCH(QString, look);
    StartedWindow started;
    started.show();
    // A search among the window's children cannot find the window itself, so it is taken directly.
    QWidget *widget =
        control == u"mainWindow" ? started.window.get() : started.child<QWidget>(qPrintable(control));
    // A list paints in its viewport.
    auto *scrollArea = qobject_cast<QAbstractScrollArea *>(widget);
    QWidget *painted = scrollArea ? scrollArea->viewport() : widget;
    QString seen;
    // Its palette does not tell what it paints, so one pixel of a rendering is read. At a quarter
    // of 563, x is 140, which lies between the info button and the minimize button.
    if (aspect == u"background" && control == u"titleBar") {
        // The bar paints itself.
        seen = renderOverBlack(widget).pixelColor(widget->width() / 4, 1).name();
    } else if (aspect == u"background") {
        // The widget's own role is asked for, since controls need not draw their background with
        // the same palette entry.
        seen = painted->palette().color(painted->backgroundRole()).name();
    } else if (aspect == u"text") {
        seen = painted->palette().color(painted->foregroundRole()).name();
    } else {
        // family() returns the family that was asked for, not the one found, so the check does not
        // depend on the fonts installed.
        const QFont font = widget->font();
        seen = QStringLiteral("%1 %2px").arg(font.family()).arg(font.pixelSize());
        if (font.bold())
            seen += QStringLiteral(" bold");
        if (font.strikeOut())
            seen += QStringLiteral(" struck out");
    }
    QCOMPARE(seen, look);
}

KWIB_TEST_MAIN(TestMainWindowLook)
#include "test_main_window_look.moc"
