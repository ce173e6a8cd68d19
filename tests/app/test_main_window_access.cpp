/*
 * Reads the main window the way a screen reader does, then drives it with nothing but keys. The
 * first tests ask QAccessible for the name, role, text or value of a control and compare it with
 * what the presenter was told to show. The later ones send key events and check where the focus
 * goes, which menu opens and which signal or action fires. Each test starts and shows its own
 * StartedWindow, so no state passes from one to the next.
 */
#include "controls/FlatGauge.h"
#include "controls/FlatListView.h"
#include "ShownItems.h"
#include "StartedWindow.h"
#include "TestMain.h"

#include <functional>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class TestMainWindowAccess : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void screenReadersHearWhatIsShown_data();
    void screenReadersHearWhatIsShown();
    void readoutsAreReadByWhatTheyShow();
    void gaugesExposeTheirValue();
    void tabVisitsTheControlsInOrder();
    void keysOpenAListsMenuAndEscapeClosesIt_data();
    void keysOpenAListsMenuAndEscapeClosesIt();
    void f1OpensTheInfoMenu();
    void keysAskForCopies();
    void ctrlFSearchesEveryCategoryFromAnyControl();
};

// The tag of a row is also the object name of the control under test, so renaming a control means
// renaming its row.
void TestMainWindowAccess::screenReadersHearWhatIsShown_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");
    // The names hold Polish letters, so they are decoded as UTF-8; a Latin-1 decoding would garble
    // "Dodaj pozycję".
    const auto row = [](const char *control, const char *name, QAccessible::Role role) {
        QTest::newRow(control) << QString::fromUtf8(name) << role;
    };
    row("itemList", "Pozycje", QAccessible::List);
    row("categoryList", "Wybierz kategorie", QAccessible::List);
    // A caption may share its name with the control it describes, as "Wybierz kategorie" does here
    // and "Szukaj" does for the search button and its group. Name and role together tell the rows
    // apart.
    row("categoryCaption", "Wybierz kategorie", QAccessible::StaticText);
    row("countPanel", "Liczba pozycji", QAccessible::StaticText);
    row("titleBar", "Kwib 2", QAccessible::Client);
    row("infoButton", "Menu informacji", QAccessible::Button);
    row("minimizeButton", "Minimalizuj", QAccessible::Button);
    row("closeButton", "Zamknij", QAccessible::Button);
    row("addItemButton", "Dodaj pozycję", QAccessible::Button);
    row("changeItemButton", "Zmień pozycję", QAccessible::Button);
    row("deleteItemButton", "Usuń pozycję", QAccessible::Button);
    row("addCategoryButton", "Dodaj kategorię", QAccessible::Button);
    row("deleteCategoryButton", "Usuń kategorię", QAccessible::Button);
    row("searchButton", "Szukaj", QAccessible::Button);
    row("loadGauge", "Postęp wczytywania", QAccessible::ProgressBar);
    row("searchGauge", "Postęp szukania", QAccessible::ProgressBar);
    row("description1", "Opis 1", QAccessible::StaticText);
    row("description4", "Opis 4", QAccessible::StaticText);
    row("searchGroup", "Szukaj", QAccessible::Grouping);
    row("descriptionGroup", "Opis", QAccessible::Grouping);
}

// What the desktop's accessibility bus reads for each control: no two alike, and none a bare sign.
void TestMainWindowAccess::screenReadersHearWhatIsShown()
{
    QFETCH(QString, name);
    QFETCH(QAccessible::Role, role);
    StartedWindow started;
    started.show();
    // The current row's tag is the object name to look for.
    QWidget *control = started.child<QWidget>(QTest::currentDataTag());
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
    // The query gives null for an object without an accessible interface, and QVERIFY leaves the
    // test before the pointer is used.
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(accessible->role(), role);
}

namespace
{

// What a screen reader reads as a readout's text.
QString readoutText(QWidget *label)
{
    // The text is taken through the text interface, from 0 to the character count, and not through
    // the accessible name, which stays fixed. A missing interface ends the whole run with qFatal,
    // since QVERIFY returns no value and cannot stand in a function that returns a QString.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(label);
    QAccessibleTextInterface *text = accessible ? accessible->textInterface() : nullptr;
    if (!text)
        qFatal("%s has no text to read", qPrintable(label->objectName()));
    return text->text(0, text->characterCount());
}

} // namespace

void TestMainWindowAccess::readoutsAreReadByWhatTheyShow()
{
    StartedWindow started;
    started.show();
    MainWindow &window = *started.window;
    // Before anything is loaded the panel must already read as a full sentence with a zero, not as
    // an empty text.
    QCOMPARE(readoutText(started.child<QWidget>("countPanel")),
             QStringLiteral("Liczba pozycji na liście: 0"));
    showLoaded(window.presenter(), QList<QByteArray>(12, "-A"), 36);
    QCOMPARE(readoutText(started.child<QWidget>("countPanel")),
             QStringLiteral("Liczba pozycji na liście: 12"));
    // Loading a list chooses no item, so all four description labels still read as empty.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(readoutText(window.descriptionLabel(i)), QString());
    // The presenter takes descriptions as Windows-1250 bytes, hence the encoding. The third one
    // has an ampersand and tags on purpose: a label that treated its text as a mnemonic or as
    // markup would not read back the same characters. The lone space checks that blanks are not
    // trimmed.
    window.presenter().showDescriptions({"", " ", Cp1250::encode(u"R&B <i>ćma</i>"), ""});
    QCOMPARE(readoutText(window.descriptionLabel(1)), QStringLiteral(" "));
    QCOMPARE(readoutText(window.descriptionLabel(2)), QStringLiteral("R&B <i>ćma</i>"));
    // The name stays what the label is, whatever it shows.
    QCOMPARE(QAccessible::queryAccessibleInterface(window.descriptionLabel(2))->text(QAccessible::Name),
             QStringLiteral("Opis 3"));
    window.presenter().clearDescriptions();
    // Clearing must empty the readout too, or a screen reader would go on reading the former item.
    QCOMPARE(readoutText(window.descriptionLabel(2)), QString());
}

void TestMainWindowAccess::gaugesExposeTheirValue()
{
    StartedWindow started;
    started.show();
    ItemListPresenter &presenter = started.window->presenter();
    // Each gauge as the commands set it.
    const struct {
        // Serves both as the object name of the gauge and as the message when its value interface
        // is missing.
        const char *name;
        // Hides how each gauge is fed, so that the loop below can ask both for the same progress
        // and maximum.
        std::function<void(int progress, int maximum)> show;
    } gauges[] = {
        {"loadGauge",
         [&](int progress, int maximum) {
             // The load gauge is driven through a list with one entry fewer than the progress and
             // a size of three times the maximum. For show(3, 7) that is 2 entries and 21, which
             // must come out as 3 of 7.
             showLoaded(presenter, QList<QByteArray>(progress - 1, "-A"), 3 * maximum);
         }},
        {"searchGauge",
         [&](int progress, int maximum) {
             // The search result takes its size in the same threefold measure but the progress as
             // it is: show(3, 7) passes 21 and 3.
             presenter.searched({3 * maximum, ListedNames(QByteArray()), progress, false});
         }},
    };
    for (const auto &[name, show] : gauges) {
        QAccessibleValueInterface *value =
            QAccessible::queryAccessibleInterface(started.child<FlatGauge>(name))->valueInterface();
        QVERIFY2(value, name);
        show(3, 7);
        QCOMPARE(value->currentValue().toInt(), 3);
        QCOMPARE(value->maximumValue().toInt(), 7);
        QCOMPARE(value->minimumValue().toInt(), 0);
        // Progress beyond the end must be held at the maximum: 12 of 7 reads as 7.
        show(12, 7);
        QCOMPARE(value->currentValue().toInt(), 7);
    }
}

void TestMainWindowAccess::tabVisitsTheControlsInOrder()
{
    StartedWindow started({QStringLiteral("Filmy")});
    started.show();
    MainWindow &window = *started.window;
    window.activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, and the lines
    // below use its result unchecked. The test therefore waits for activation before it sets the
    // focus.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.itemListView()->setFocus(Qt::OtherFocusReason);
    // Nine controls form the tab circle, and the tenth entry is the first again, which proves that
    // the circle closes. The title bar buttons are not in it.
    const QStringList expected{
        "itemList",          "addItemButton",        "changeItemButton", "deleteItemButton", "categoryList",
        "addCategoryButton", "deleteCategoryButton", "searchBox",        "searchButton",     "itemList"};
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
        // Each Tab goes to the control that the former one reached, so one wrong stop shows in the
        // rest of the list as well.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(visited, expected);
    // Qt reports Shift+Tab as Key_Backtab. From the item list it must wrap back to the last
    // control.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("searchButton"));
}

void TestMainWindowAccess::keysOpenAListsMenuAndEscapeClosesIt_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("menu");
    // True sends a keyboard context menu event, false presses Shift+F10; both must lead to the
    // same menu in the same place.
    QTest::addColumn<bool>("menuKey");
    QTest::newRow("item list, Shift+F10") << "itemList"
                                          << "itemMenu" << false;
    QTest::newRow("item list, Menu key") << "itemList"
                                         << "itemMenu" << true;
    QTest::newRow("category list, Shift+F10") << "categoryList"
                                              << "categoryMenu" << false;
    QTest::newRow("category list, Menu key") << "categoryList"
                                             << "categoryMenu" << true;
}

void TestMainWindowAccess::keysOpenAListsMenuAndEscapeClosesIt()
{
    QFETCH(QString, list);
    QFETCH(QString, menu);
    QFETCH(bool, menuKey);
    // Two categories here and two items below give either list a second row to make current.
    StartedWindow started({QStringLiteral("Filmy"), QStringLiteral("Muzyka")});
    started.show();
    showLoaded(started.window->presenter(), {"-A", "+B"}, 6);
    auto *view = namedChild<FlatListView>(*started.window, list);
    auto *popup = namedChild<QMenu>(*started.window, menu);
    view->setFocus();
    // The second row is chosen so that a menu placed at the top of the list, and not at the
    // current entry, would fail the position check.
    view->setCurrentIndex(view->model()->index(1, 0));

    if (menuKey) {
        // What the desktop's platform layer makes of the Menu key for the focused widget.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), view->mapToGlobal(QPoint()));
        QCoreApplication::sendEvent(view, &event);
    } else {
        QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
    }
    // This line is reached with the menu still open, so the menu must be shown without blocking.
    // One run with exec() would hold the key event until it closed.
    QVERIFY(popup->isVisible());
    const QRect entry = view->visualRect(view->currentIndex());
    // visualRect() is in viewport coordinates, so the corner is mapped through the viewport and
    // not through the list, whose frame would shift it.
    QCOMPARE(popup->pos(), view->viewport()->mapToGlobal(entry.bottomLeft()));
    QTest::keyClick(popup, Qt::Key_Escape);
    QVERIFY(!popup->isVisible());
}

void TestMainWindowAccess::f1OpensTheInfoMenu()
{
    StartedWindow started;
    started.show();
    auto *plus = started.child<QPushButton>("infoButton");
    auto *menu = started.child<QMenu>("infoMenu");
    // The key goes to the search box and not to the button, which shows that F1 works while the
    // focus is elsewhere.
    QTest::keyClick(started.window->searchBox(), Qt::Key_F1);
    QVERIFY(menu->isVisible());
    // The menu's top left corner belongs right below the button, at its left edge: the button's
    // height is the first row beneath it.
    QCOMPARE(menu->pos(), plus->mapToGlobal(QPoint(0, plus->height())));
    QTest::keyClick(menu, Qt::Key_Escape);
    QVERIFY(!menu->isVisible());
}

void TestMainWindowAccess::keysAskForCopies()
{
    StartedWindow started;
    started.show();
    MainWindow &window = *started.window;
    QSignalSpy onList(&window, &MainWindow::itemNameCopyRequested);
    QSignalSpy onLabel(&window, &MainWindow::descriptionCopyRequested);
    window.itemListView()->setFocus();
    QTest::keyClick(window.itemListView(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(onList.count(), 1);
    // Each digit is sent to a text field and to a list, since both could take the key for
    // themselves. 4 comes before 1 so that the order of the signals can be told.
    for (const Qt::Key key : {Qt::Key_4, Qt::Key_1}) {
        QTest::keyClick(window.searchBox(), key, Qt::ControlModifier);
        QTest::keyClick(window.itemListView(), key, Qt::ControlModifier);
    }
    QList<int> labels;
    for (const QList<QVariant> &call : onLabel)
        labels.append(call.at(0).toInt());
    // The signal carries an index from zero: Ctrl+4 gives 3 and Ctrl+1 gives 0, each twice because
    // two controls got the key.
    QCOMPARE(labels, QList<int>({3, 3, 0, 0}));
    // Still the one request from Ctrl+C: the digits must not ask for the item's name as well.
    QCOMPARE(onList.count(), 1);
    QVERIFY(window.searchBox()->text().isEmpty());
}

void TestMainWindowAccess::ctrlFSearchesEveryCategoryFromAnyControl()
{
    StartedWindow started;
    started.show();
    MainWindow &window = *started.window;
    QSignalSpy searchAll(window.action(MainWindow::Command::SearchAllCategories), &QAction::triggered);
    for (QWidget *control : std::initializer_list<QWidget *>{window.itemListView(), window.categoryListView(),
                                                             window.searchBox()}) {
        control->setFocus();
        QTest::keyClick(control, Qt::Key_F, Qt::ControlModifier);
    }
    // One trigger for each of the three controls. A shortcut claimed twice would be ambiguous to
    // Qt and would not trigger the action.
    QCOMPARE(searchAll.count(), 3);
    // The search box got the same key and must not have taken it as typed text.
    QVERIFY(window.searchBox()->text().isEmpty());
}

// The moc file is included after this because the Q_OBJECT class is declared in a source file and
// not in a header.
KWIB_TEST_MAIN(TestMainWindowAccess)
#include "test_main_window_access.moc"
