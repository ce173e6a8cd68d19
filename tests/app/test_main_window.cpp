/*
 * Drives a main window with simulated mouse, keyboard and menu events, then checks what it
 * displays, which signals it sends and what is left on disk. Every test builds its own
 * StartedWindow, so nothing carries over from one to the next. Categories are listed on the first
 * show(), so a test that needs them has to show the window first, while items are put in place
 * through the presenter with showLoaded. Slots ending in _data supply rows, and Qt Test runs the
 * slot of the same name once for each row. Widgets are found by object name, so those names are
 * part of what the tests rely on.
 */
#include "controls/FlatGauge.h"
#include "controls/FlatListView.h"
#include "format/FileNames.h"
#include "ShownItems.h"
#include "StartedWindow.h"
#include "TestMain.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

namespace
{

// Separators are written as "-", so one comparison covers the texts, their order and where the
// groups are divided. A menu with two entries and a separator between them gives three strings,
// the middle one "-".
QStringList captions(const QMenu *menu)
{
    QStringList result;
    for (const QAction *action : menu->actions())
        result.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return result;
}

// Counts the pixel columns that hold at least one pixel other than pure black, as a measure of how
// wide the drawn text is. The inner loop stops at the first such pixel, so a column counts once
// however much ink it has: ink in columns 1, 2 and 4 gives 3, and the gap at 3 is left out. The
// comparison is exact, so a faint smoothed edge counts as well.
int inkColumns(const QImage &image)
{
    int columns = 0;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(x, y) != QColor(Qt::black)) {
                ++columns;
                break;
            }
        }
    }
    return columns;
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void menusHoldTheirEntries_data();
    void menusHoldTheirEntries();
    void rightButtonOnAListOpensItsMenu();
    void buttonsStartTheirMenuCommands_data();
    void buttonsStartTheirMenuCommands();
    void startsEmptyAndListsCategoriesOnFirstShowOnly();
    void choosingACategorySetsItAndReportsOnce();
    void choosingAnItemReportsItsRowAndWritesNothing();
    void onlyLeftDoubleClicksAskForCopies_data();
    void onlyLeftDoubleClicksAskForCopies();
    void mirrorsCountAndLabels();
    void labelsShowAmpersandsAsThemselves();
    void searchStartsByButtonAndByEnter_data();
    void searchStartsByButtonAndByEnter();
    void infoMenuOpensWhereAnyButtonIsReleased_data();
    void infoMenuOpensWhereAnyButtonIsReleased();
    void titleButtonsMinimiseAndEnd();
    void noEntryLooksSelectedWithoutACurrentItem();
};

void TestMainWindow::menusHoldTheirEntries_data()
{
    QTest::addColumn<QStringList>("entries");
    // The row name doubles as the object name of the menu, which the test looks up from the
    // current data tag. Changing the name here without changing the menu's object name makes the
    // lookup return null and the test fail.
    QTest::newRow("itemMenu") << QStringList{"Dodaj nową pozycje",
                                             "Zmień zaznaczoną pozycje",
                                             "Usuń zaznaczoną pozycje",
                                             "-",
                                             "Zapisz listę jako plik txt",
                                             "Zapisz kategorie (zaawansowane)",
                                             "-",
                                             "Pokaż kategorię jako tabelę…"};
    QTest::newRow("categoryMenu") << QStringList{"Dodaj nową kategorie",
                                                 "Zmień nazwę zaznaczonej kategorii",
                                                 "Usuń zaznaczoną kategorię",
                                                 "-",
                                                 "Importuj kategorie",
                                                 "-",
                                                 "Szukaj we wszystkich kategoriach…",
                                                 "Importuj z pliku CSV…"};
}

// The menus are read without showing the window, so their entries have to be in place once it is
// built.
void TestMainWindow::menusHoldTheirEntries()
{
    QFETCH(QStringList, entries);
    StartedWindow started;
    QMenu *menu = started.window->findChild<QMenu *>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(menu);
    QCOMPARE(captions(menu), entries);
}

void TestMainWindow::rightButtonOnAListOpensItsMenu()
{
    StartedWindow started({QStringLiteral("Filmy")});
    started.show();
    for (const auto &[list, menuName] :
         {std::pair{"itemList", "itemMenu"}, std::pair{"categoryList", "categoryMenu"}}) {
        auto *view = started.child<FlatListView>(list);
        auto *menu = started.child<QMenu>(menuName);
        // The event carries the same point twice, once in the viewport's coordinates and once on
        // the screen, and the two have to agree because the menu is expected at the screen point.
        // It goes to the viewport, which is the widget that receives mouse events in a scrolling
        // view.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 10),
                                view->viewport()->mapToGlobal(QPoint(20, 10)));
        QCoreApplication::sendEvent(view->viewport(), &event);
        // sendEvent returns after the event has been handled, so the menu has to be open by now
        // and control has to be back here. A handler that waited in exec() for the menu to close
        // would hold the test up at the line above.
        QVERIFY2(menu->isVisible(), menuName);
        QCOMPARE(menu->pos(), view->viewport()->mapToGlobal(QPoint(20, 10)));
        menu->hide();
    }
    // Opening the menu must not select a category, even though one is listed.
    QVERIFY(!started.window->categoryListView()->selectionModel()->hasSelection());
}

void TestMainWindow::buttonsStartTheirMenuCommands_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<MainWindow::Command>("command");
    QTest::newRow("item Dodaj") << "addItemButton" << MainWindow::Command::AddItem;
    QTest::newRow("item Zmień") << "changeItemButton" << MainWindow::Command::ChangeItem;
    QTest::newRow("item Usuń") << "deleteItemButton" << MainWindow::Command::DeleteItem;
    QTest::newRow("category Dodaj") << "addCategoryButton" << MainWindow::Command::AddCategory;
    QTest::newRow("category Usuń") << "deleteCategoryButton" << MainWindow::Command::DeleteCategory;
}

// Clicking a button has to trigger the action of its command once and no other watched action, so
// a button wired to two commands fails as surely as one wired to the wrong one.
void TestMainWindow::buttonsStartTheirMenuCommands()
{
    QFETCH(QString, button);
    QFETCH(MainWindow::Command, command);
    StartedWindow started;
    started.show();
    QList<QSignalSpy *> spies;
    // This relies on the commands being numbered from 0 to ImportCategory without gaps. The spy at
    // position c then belongs to command c, which is what the counting loop below compares with. A
    // command numbered after ImportCategory would not be watched.
    for (int c = 0; c <= int(MainWindow::Command::ImportCategory); ++c)
        spies.append(new QSignalSpy(started.window->action(MainWindow::Command(c)), &QAction::triggered));
    QTest::mouseClick(started.window->findChild<QPushButton *>(button), Qt::LeftButton);
    for (int c = 0; c < spies.size(); ++c)
        QCOMPARE(spies[c]->count(), c == int(command) ? 1 : 0);
    qDeleteAll(spies);
}

void TestMainWindow::startsEmptyAndListsCategoriesOnFirstShowOnly()
{
    StartedWindow started({QStringLiteral("Zakupy"), QStringLiteral("filmy"), QStringLiteral("Ćwiczenia")});
    MainWindow &window = *started.window;
    Session &session = window.session();
    ItemListPresenter &presenter = window.presenter();
    QCOMPARE(session.startDir(), started.dir.path());
    QVERIFY(session.currentCategory().isEmpty() && session.currentItem().isEmpty());
    // Before the first show the list is empty, although three category files are already in the
    // directory.
    QCOMPARE(session.categoryList().count(), 0);

    started.show();
    QStringList listed;
    for (qsizetype i = 0; i < session.categoryList().count(); ++i)
        listed.append(session.categoryList().displayText(i));
    // The expected order is alphabetical for a Polish reader and ignores case. Sorting by
    // character codes would give Zakupy, filmy, Ćwiczenia instead, since capital Z comes before
    // small f and Ć lies beyond both.
    QCOMPARE(listed, QStringList({"Ćwiczenia", "filmy", "Zakupy"}));
    QVERIFY(!window.categoryListView()->selectionModel()->hasSelection());
    QCOMPARE(presenter.itemList().count(), 0);
    QCOMPARE(started.child<QLabel>("countPanel")->text(), QStringLiteral("Liczba pozycji na liście: 0"));
    for (const char *name : {"loadGauge", "searchGauge"}) {
        const auto *gauge = started.child<FlatGauge>(name);
        // A gauge at rest has a maximum of 1 and a value of 0.
        QCOMPARE(gauge->maximum(), 1);
        QCOMPARE(gauge->value(), 0);
    }
    for (int i = 0; i < 4; ++i)
        QVERIFY(window.descriptionLabel(i)->text().isEmpty());
    QVERIFY(window.searchBox()->text().isEmpty());

    // Coming back from being minimised does not list the categories again.
    started.dir.writeCategory(QStringLiteral("Nowa"), {});
    window.showMinimized();
    window.showNormal();
    window.hide();
    window.show();
    // The category written after the first show is on disk, but the list keeps its original 3
    // entries. Both restoring from the minimised state and a plain hide and show are covered by
    // this one count.
    QCOMPARE(session.categoryList().count(), 3);
}

void TestMainWindow::choosingACategorySetsItAndReportsOnce()
{
    StartedWindow started({QStringLiteral("alfa"), QStringLiteral("Łódź")});
    started.show();
    MainWindow &window = *started.window;
    QSignalSpy chosen(&window, &MainWindow::categoryChosen);
    QStringList seen;
    connect(&window, &MainWindow::categoryChosen, &window,
            [&](const QByteArray &file) { seen.append(FileNames::categoryName(file)); });

    // In sorted order alfa is row 0 and Łódź is row 1. The click chooses row 1 and the Up key then
    // moves to row 0, so the mouse and the keyboard account for one report each. If a click were
    // reported both on the press and on the change of selection, the count would be above 2.
    FlatListView *view = window.categoryListView();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(window.session().categoryList().index(1)).center());
    QTest::keyClick(view, Qt::Key_Up);
    QCOMPARE(seen, QStringList({"Łódź", "alfa"}));
    QCOMPARE(chosen.count(), 2);
}

void TestMainWindow::choosingAnItemReportsItsRowAndWritesNothing()
{
    StartedWindow started({QStringLiteral("Filmy")});
    started.show();
    MainWindow &window = *started.window;
    // The two entries are placed in the list without rewriting the category file, whose bytes are
    // read next as the reference for the check at the end.
    showLoaded(window.presenter(), {"-A", "+B"}, 6);
    const QByteArray stored = started.dir.readCategory(QStringLiteral("Filmy"));
    QSignalSpy chosen(&window, &MainWindow::itemChosen);

    FlatListView *view = window.itemListView();
    // The position of the tick box depends on the style, so the style is asked for it, using the
    // rectangle of row 1. Without HasCheckIndicator in the features no room would be set aside for
    // a box and there would be nothing to aim at.
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.rect = view->visualRect(window.presenter().itemList().index(1));
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    const QPoint checkBox =
        view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view).center();
    // The click lands on the tick box itself, the place where a stock item view could change the
    // tick. Here it must only choose the row.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, checkBox);
    QTest::keyClick(view, Qt::Key_Up);

    QCOMPARE(chosen.count(), 2);
    QCOMPARE(chosen.at(0).at(0).toInt(), 1);
    QCOMPARE(chosen.at(1).at(0).toInt(), 0);
    // Row 1 is still unticked, the file has the same bytes as before, and no other file has
    // appeared beside it.
    QVERIFY(!window.presenter().itemList().isChecked(1));
    QCOMPARE(started.dir.readCategory(QStringLiteral("Filmy")), stored);
    QCOMPARE(started.dir.katEntries(), QStringList({"Filmy.kw"}));
}

void TestMainWindow::onlyLeftDoubleClicksAskForCopies_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("asked");
    QTest::newRow("left") << Qt::LeftButton << 1;
    QTest::newRow("right") << Qt::RightButton << 0;
    QTest::newRow("middle") << Qt::MiddleButton << 0;
}

void TestMainWindow::onlyLeftDoubleClicksAskForCopies()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, asked);
    StartedWindow started;
    started.show();
    MainWindow &window = *started.window;
    // Only the label at index 2 is given text, and it is the one double-clicked below.
    window.presenter().showDescriptions({"", "", "opis", ""});
    QSignalSpy onList(&window, &MainWindow::itemNameCopyRequested);
    QSignalSpy onLabel(&window, &MainWindow::descriptionCopyRequested);
    // No items have been loaded, so the double click at (50, 50) hits no entry. With the left
    // button the list still asks for a copy.
    QTest::mouseClick(window.itemListView()->viewport(), button, {}, QPoint(50, 50));
    QTest::mouseDClick(window.itemListView()->viewport(), button, {}, QPoint(50, 50));
    QTest::mouseDClick(window.descriptionLabel(2), button, {}, QPoint(5, 5));
    QCOMPARE(onList.count(), asked);
    QCOMPARE(onLabel.count(), asked);
    // The signal carries the index of the label. Without a left click there is no recorded signal,
    // and reading at(0) would be out of range.
    if (asked)
        QCOMPARE(onLabel.at(0).at(0).toInt(), 2);
}

void TestMainWindow::mirrorsCountAndLabels()
{
    StartedWindow started;
    MainWindow &window = *started.window;
    showLoaded(window.presenter(), QList<QByteArray>(12, "-A"), 21);
    auto *count = started.child<QLabel>("countPanel");
    QCOMPARE(count->text(), QStringLiteral("Liczba pozycji na liście: 12"));

    // The text goes in as Windows-1250 bytes and must come out with its tags visible. In a label
    // that detects rich text, the same string would show bold letters and no tags.
    window.presenter().showDescriptions({"", "", "", Cp1250::encode(u"Żółw <b>ćma</b>")});
    QCOMPARE(window.descriptionLabel(3)->text(), QStringLiteral("Żółw <b>ćma</b>"));
    QCOMPARE(window.descriptionLabel(3)->textFormat(), Qt::PlainText);
    window.presenter().clearDescriptions();
    QVERIFY(window.descriptionLabel(3)->text().isEmpty());

    // Twelve records read of a file of 21 lines.
    QCOMPARE(started.child<FlatGauge>("loadGauge")->maximum(), 7);
    // A record takes three lines, so 21 lines give a maximum of 21 / 3 = 7. Twelve records are
    // more than that, and the value stops at the maximum.
    QCOMPARE(started.child<FlatGauge>("loadGauge")->value(), 7);
    showLoaded(window.presenter(), {"-A", "-B"}, 21);
    // For two records out of the same 21 lines the gauge is expected at 3 of 7, one more than the
    // number of records.
    QCOMPARE(started.child<FlatGauge>("loadGauge")->value(), 3);
}

void TestMainWindow::labelsShowAmpersandsAsThemselves()
{
    StartedWindow started;
    started.show();
    QLabel *label = started.window->descriptionLabel(0);
    // A QLabel treats & as the mark of a shortcut letter when it has a buddy, so the label must
    // have none.
    QVERIFY(!label->buddy());
    started.window->presenter().showDescriptions({"&"});
    const int one = inkColumns(renderOverBlack(label));
    started.window->presenter().showDescriptions({"&&"});
    QVERIFY(one > 0);
    // If && were folded into a single sign, both drawings would be equally wide. With one sign 8
    // columns wide the limit is 8 * 3 / 2 = 12: a folded text gives 8 and fails, two signs give
    // about 16 and pass. The margin leaves room for the signs to touch or overlap a little.
    QVERIFY(inkColumns(renderOverBlack(label)) > one * 3 / 2);
}

void TestMainWindow::searchStartsByButtonAndByEnter_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("Shift Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("Ctrl Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier);
}

void TestMainWindow::searchStartsByButtonAndByEnter()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    StartedWindow started;
    started.show();
    MainWindow &window = *started.window;
    QSignalSpy clicked(&window, &MainWindow::searchClicked);
    QSignalSpy entered(&window, &MainWindow::searchEnterPressed);
    QSignalSpy reachedBox(window.searchBox(), &QLineEdit::returnPressed);

    QTest::keyClicks(window.searchBox(), QStringLiteral("abc"));
    QTest::keyClick(window.searchBox(), Qt::Key(key), modifiers);
    // The window reports Enter once, and the box still sends its own returnPressed, so the key is
    // not swallowed on the way. The button has a separate signal, which must stay silent here.
    QCOMPARE(entered.count(), 1);
    QCOMPARE(reachedBox.count(), 1);
    QCOMPARE(clicked.count(), 0);
    QTest::mouseClick(started.child<QPushButton>("searchButton"), Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    // Clicking the button adds nothing to the Enter count, so the two ways to start a search stay
    // distinguishable.
    QCOMPARE(entered.count(), 1);
}

void TestMainWindow::infoMenuOpensWhereAnyButtonIsReleased_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("release");
    QTest::newRow("left") << Qt::LeftButton << QPoint(7, 8);
    QTest::newRow("right") << Qt::RightButton << QPoint(7, 8);
    QTest::newRow("middle") << Qt::MiddleButton << QPoint(2, 3);
    // These last two rows release the button outside the press point's surroundings, including at
    // a negative x, and the menu must follow the release point.
    QTest::newRow("left, released beyond it") << Qt::LeftButton << QPoint(40, 30);
    QTest::newRow("right, released left of it") << Qt::RightButton << QPoint(-2, 5);
}

void TestMainWindow::infoMenuOpensWhereAnyButtonIsReleased()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, release);
    StartedWindow started;
    started.show();
    auto *plus = started.child<QPushButton>("infoButton");
    auto *menu = started.child<QMenu>("infoMenu");
    QTest::mousePress(plus, button, {}, QPoint(7, 7));
    // Pressing alone must not open the menu.
    QVERIFY(!menu->isVisible());
    QTest::mouseRelease(plus, button, {}, release);
    QVERIFY(menu->isVisible());
    // The release point is given in the button's coordinates but is expected as an offset from the
    // corner of the window frame. With the frame at (100, 100), a release at (40, 30) puts the
    // menu at (140, 130), and one at (-2, 5) puts it at (98, 105).
    QCOMPARE(menu->pos(), started.window->frameGeometry().topLeft() + release);
    menu->hide();
}

void TestMainWindow::titleButtonsMinimiseAndEnd()
{
    StartedWindow started;
    started.show();
    MainWindow &window = *started.window;
    QTest::mouseClick(started.child<QPushButton>("minimizeButton"), Qt::LeftButton);
    QVERIFY(window.isMinimized());
    // Calling comeForward on a minimised window has to restore it as well as show it.
    window.comeForward({});
    QVERIFY(!window.isMinimized());
    QVERIFY(window.isVisible());
    QTest::mouseClick(started.child<QPushButton>("closeButton"), Qt::LeftButton);
    QVERIFY(!window.isVisible());
}

void TestMainWindow::noEntryLooksSelectedWithoutACurrentItem()
{
    StartedWindow started({QStringLiteral("Filmy")});
    started.show();
    MainWindow &window = *started.window;
    showLoaded(window.presenter(), {"-A", "+B", "-C"}, 9);
    FlatListView *view = window.itemListView();
    // The spy is in place before the current entry is set and cleared from code. The final count
    // of 1 therefore also shows that neither of those is reported as a choice.
    QSignalSpy chosen(view, &FlatListView::chosen);
    view->setCurrentIndex(window.presenter().itemList().index(1));

    // Clearing the item in the session has to reach the view and remove both the selection and the
    // current index. A current index left behind would make the next arrow key start from row 1.
    window.session().clearCurrentItem();
    QVERIFY(!view->selectionModel()->hasSelection());
    QVERIFY(!view->currentIndex().isValid());
    // The first key the person presses in the list chooses its first entry.
    window.activateWindow();
    // Keyboard focus takes effect only in an active window, so hasFocus() below would fail without
    // this wait.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    view->setFocus(Qt::TabFocusReason);
    QVERIFY(view->hasFocus());
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(chosen.count(), 1);
    // A stock Qt item view makes its first entry current when it gains the keyboard with none
    // current, and Down would then go to row 1. Expecting row 0 rules that out.
    QCOMPARE(chosen.at(0).at(0).toModelIndex().row(), 0);
}

KWIB_TEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
