#include "app/MainWindow.h"
#include "controls/FlatGauge.h"
#include "controls/FlatListView.h"
#include "NamedChild.h"
#include "storage/Cp1250.h"
#include "TempStartDir.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QtTest>

namespace
{

QStringList captions(const QMenu *menu)
{
    QStringList result;
    for (const QAction *action : menu->actions())
        result.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return result;
}

QImage render(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    widget->render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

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

// A main window started in a start directory of its own, as the program starts it.
struct StartedWindow {
    TempStartDir dir;
    QString previous = QDir::currentPath();
    std::unique_ptr<MainWindow> form;

    explicit StartedWindow(const QStringList &categories = {})
    {
        for (const QString &name : categories)
            dir.writeCategory(name, kwBytes("A|0\n \n \n"));
        QDir::setCurrent(dir.path());
        form = std::make_unique<MainWindow>();
        QDir::setCurrent(previous);
        form->ports().startScript();
    }

    void show()
    {
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qFatal("main window not shown");
    }

    template <typename W> W *child(const char *name) const
    {
        return namedChild<W>(*form, QString::fromLatin1(name));
    }
};

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void controlsStandWhereTheLayoutPutsThem_data();
    void controlsStandWhereTheLayoutPutsThem();
    void isABorderlessWindowOfItsOwnSize();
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
    void keysAskForCopies();
    void mirrorsCountAndLabels();
    void labelsShowAmpersandsAsThemselves();
    void searchStartsByButtonAndByEnter_data();
    void searchStartsByButtonAndByEnter();
    void infoMenuOpensWhereAnyButtonIsReleased_data();
    void infoMenuOpensWhereAnyButtonIsReleased();
    void titleButtonsMinimiseAndEnd();
    void screenReadersHearWhatIsShown_data();
    void screenReadersHearWhatIsShown();
    void emptyDescriptionsAreAnnouncedEmpty();
    void gaugesExposeTheirValue();
    void tabVisitsTheControlsInOrder();
    void keysOpenAListsMenuAndEscapeClosesIt_data();
    void keysOpenAListsMenuAndEscapeClosesIt();
    void f1OpensTheInfoMenu();
    void noEntryLooksSelectedWithoutACurrentItem();
    void sharesTheCommonLook_data();
    void sharesTheCommonLook();
};

void TestMainWindow::controlsStandWhereTheLayoutPutsThem_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    const auto row = [](const char *name, const char *parent, QRect geometry) {
        QTest::newRow(name) << QString::fromLatin1(parent) << geometry;
    };
    row("titleBar", "mainWindow", {0, 0, 563, 19});
    row("infoButton", "titleBar", {3, 2, 15, 15});
    row("minimizeButton", "titleBar", {529, 2, 15, 15});
    row("closeButton", "titleBar", {545, 2, 15, 15});
    row("panel", "mainWindow", {0, 19, 563, 382});
    row("itemList", "panel", {8, 8, 313, 233});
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
    row("description1", "descriptionGroup", {8, 15, 481, 15});
    row("description2", "descriptionGroup", {8, 31, 481, 15});
    row("description3", "descriptionGroup", {8, 47, 481, 15});
    row("description4", "descriptionGroup", {8, 63, 481, 15});
}

void TestMainWindow::controlsStandWhereTheLayoutPutsThem()
{
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    StartedWindow started;
    started.show();
    const QWidget *widget = started.form->findChild<QWidget *>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->geometry(), geometry);
    QVERIFY(widget->isVisible());
}

void TestMainWindow::isABorderlessWindowOfItsOwnSize()
{
    StartedWindow started;
    started.show();
    MainWindow &form = *started.form;
    QCOMPARE(form.size(), QSize(563, 401));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QVERIFY(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(!form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(form.windowTitle(), QStringLiteral("Kwib 2"));
    QCOMPARE(form.frameGeometry().center(), form.screen()->geometry().center());
    QCOMPARE(form.itemListView()->model(), &form.state().itemList);
    QCOMPARE(form.categoryListView()->model(), &form.state().categoryList);
}

void TestMainWindow::menusHoldTheirEntries_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("itemMenu") << QStringList{"Dodaj nową pozycje",         "Zmień zaznaczoną pozycje",
                                             "Usuń zaznaczoną pozycje",    "-",
                                             "Zapisz listę jako plik txt", "Zapisz kategorie (zaawansowane)"};
    QTest::newRow("categoryMenu") << QStringList{"Dodaj nową kategorie", "Zmień nazwę zaznaczonej kategorii",
                                                 "Usuń zaznaczoną kategorię", "-", "Importuj kategorie"};
}

void TestMainWindow::menusHoldTheirEntries()
{
    QFETCH(QStringList, entries);
    StartedWindow started;
    QMenu *menu = started.form->findChild<QMenu *>(QString::fromLatin1(QTest::currentDataTag()));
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
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 10),
                                view->viewport()->mapToGlobal(QPoint(20, 10)));
        QCoreApplication::sendEvent(view->viewport(), &event);
        QVERIFY2(menu->isVisible(), menuName);
        QCOMPARE(menu->pos(), view->viewport()->mapToGlobal(QPoint(20, 10)));
        menu->hide();
    }
    QVERIFY(!started.form->categoryListView()->selectionModel()->hasSelection());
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

void TestMainWindow::buttonsStartTheirMenuCommands()
{
    QFETCH(QString, button);
    QFETCH(MainWindow::Command, command);
    StartedWindow started;
    started.show();
    QList<QSignalSpy *> spies;
    for (int c = 0; c <= int(MainWindow::Command::ImportCategory); ++c)
        spies.append(new QSignalSpy(started.form->action(MainWindow::Command(c)), &QAction::triggered));
    QTest::mouseClick(started.form->findChild<QPushButton *>(button), Qt::LeftButton);
    for (int c = 0; c < spies.size(); ++c)
        QCOMPARE(spies[c]->count(), c == int(command) ? 1 : 0);
    qDeleteAll(spies);
}

void TestMainWindow::startsEmptyAndListsCategoriesOnFirstShowOnly()
{
    StartedWindow started({QStringLiteral("Zakupy"), QStringLiteral("filmy"), QStringLiteral("Ćwiczenia")});
    MainWindow &form = *started.form;
    MainState &state = form.state();
    QCOMPARE(state.startDir, started.dir.path());
    QCOMPARE(state.searchHit, quint8(0));
    QVERIFY(state.currentCategory.isEmpty() && state.currentItem.isEmpty());
    QCOMPARE(state.categoryList.count(), 0);

    started.show();
    QStringList listed;
    for (qsizetype i = 0; i < state.categoryList.count(); ++i)
        listed.append(state.categoryList.displayText(i));
    QCOMPARE(listed, QStringList({"Ćwiczenia", "filmy", "Zakupy"}));
    QVERIFY(!form.categoryListView()->selectionModel()->hasSelection());
    QCOMPARE(state.itemList.count(), 0);
    QCOMPARE(started.child<QLabel>("countPanel")->text(), QStringLiteral("Liczba pozycji na liście: 0"));
    for (const char *name : {"loadGauge", "searchGauge"}) {
        const auto *gauge = started.child<FlatGauge>(name);
        QCOMPARE(gauge->maximum(), 1);
        QCOMPARE(gauge->value(), 0);
    }
    for (int i = 0; i < 4; ++i)
        QVERIFY(form.descriptionLabel(i)->text().isEmpty());
    QVERIFY(form.searchBox()->text().isEmpty());

    // Coming back from being minimised does not list the categories again.
    started.dir.writeCategory(QStringLiteral("Nowa"), {});
    form.showMinimized();
    form.showNormal();
    form.hide();
    form.show();
    QCOMPARE(state.categoryList.count(), 3);
}

void TestMainWindow::choosingACategorySetsItAndReportsOnce()
{
    StartedWindow started({QStringLiteral("alfa"), QStringLiteral("Łódź")});
    started.show();
    MainWindow &form = *started.form;
    QSignalSpy chosen(&form, &MainWindow::categoryChosen);
    QStringList seen;
    connect(&form, &MainWindow::categoryChosen, &form, [&] { seen.append(form.state().currentCategory); });

    FlatListView *view = form.categoryListView();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(form.state().categoryList.index(1)).center());
    QTest::keyClick(view, Qt::Key_Up);
    QCOMPARE(seen, QStringList({"Łódź", "alfa"}));
    QCOMPARE(chosen.count(), 2);
}

void TestMainWindow::choosingAnItemReportsItsRowAndWritesNothing()
{
    StartedWindow started({QStringLiteral("Filmy")});
    started.show();
    MainWindow &form = *started.form;
    form.state().itemList.assign({{"A", false}, {"B", true}});
    const QByteArray stored = started.dir.readCategory(QStringLiteral("Filmy"));
    QSignalSpy chosen(&form, &MainWindow::itemChosen);

    FlatListView *view = form.itemListView();
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.rect = view->visualRect(form.state().itemList.index(1));
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    const QPoint checkBox =
        view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, checkBox);
    QTest::keyClick(view, Qt::Key_Up);

    QCOMPARE(chosen.count(), 2);
    QCOMPARE(chosen.at(0).at(0).toInt(), 1);
    QCOMPARE(chosen.at(1).at(0).toInt(), 0);
    QVERIFY(!form.state().itemList.isChecked(1));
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
    MainWindow &form = *started.form;
    form.state().setLabel(2, "opis");
    QSignalSpy onList(&form, &MainWindow::itemNameCopyRequested);
    QSignalSpy onLabel(&form, &MainWindow::descriptionCopyRequested);
    QTest::mouseClick(form.itemListView()->viewport(), button, {}, QPoint(50, 50));
    QTest::mouseDClick(form.itemListView()->viewport(), button, {}, QPoint(50, 50));
    QTest::mouseDClick(form.descriptionLabel(2), button, {}, QPoint(5, 5));
    QCOMPARE(onList.count(), asked);
    QCOMPARE(onLabel.count(), asked);
    if (asked)
        QCOMPARE(onLabel.at(0).at(0).toInt(), 2);
}

void TestMainWindow::keysAskForCopies()
{
    StartedWindow started;
    started.show();
    MainWindow &form = *started.form;
    QSignalSpy onList(&form, &MainWindow::itemNameCopyRequested);
    QSignalSpy onLabel(&form, &MainWindow::descriptionCopyRequested);
    form.itemListView()->setFocus();
    QTest::keyClick(form.itemListView(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(onList.count(), 1);
    for (const Qt::Key key : {Qt::Key_4, Qt::Key_1}) {
        QTest::keyClick(form.searchBox(), key, Qt::ControlModifier);
        QTest::keyClick(form.itemListView(), key, Qt::ControlModifier);
    }
    QList<int> labels;
    for (const QList<QVariant> &call : onLabel)
        labels.append(call.at(0).toInt());
    QCOMPARE(labels, QList<int>({3, 3, 0, 0}));
    QCOMPARE(onList.count(), 1);
    QVERIFY(form.searchBox()->text().isEmpty());
}

void TestMainWindow::mirrorsCountAndLabels()
{
    StartedWindow started;
    MainWindow &form = *started.form;
    form.state().setCount(12);
    auto *count = started.child<QLabel>("countPanel");
    QCOMPARE(count->text(), QStringLiteral("Liczba pozycji na liście: 12"));
    QCOMPARE(count->accessibleName(), count->text());

    form.state().setLabel(3, Cp1250::encode(u"Żółw <b>ćma</b>"));
    QCOMPARE(form.descriptionLabel(3)->text(), QStringLiteral("Żółw <b>ćma</b>"));
    QCOMPARE(form.descriptionLabel(3)->textFormat(), Qt::PlainText);
    form.state().clearLabels();
    QVERIFY(form.descriptionLabel(3)->text().isEmpty());

    form.state().loadGauge.setMaximum(7);
    form.state().loadGauge.setProgress(3);
    QCOMPARE(started.child<FlatGauge>("loadGauge")->maximum(), 7);
    QCOMPARE(started.child<FlatGauge>("loadGauge")->value(), 3);
}

void TestMainWindow::labelsShowAmpersandsAsThemselves()
{
    StartedWindow started;
    started.show();
    QLabel *label = started.form->descriptionLabel(0);
    QVERIFY(!label->buddy());
    started.form->state().setLabel(0, "&");
    const int one = inkColumns(render(label));
    started.form->state().setLabel(0, "&&");
    QVERIFY(one > 0);
    QVERIFY(inkColumns(render(label)) > one * 3 / 2);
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
    MainWindow &form = *started.form;
    QSignalSpy clicked(&form, &MainWindow::searchClicked);
    QSignalSpy entered(&form, &MainWindow::searchEnterPressed);
    QSignalSpy reachedBox(form.searchBox(), &QLineEdit::returnPressed);

    QTest::keyClicks(form.searchBox(), QStringLiteral("abc"));
    QTest::keyClick(form.searchBox(), Qt::Key(key), modifiers);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(reachedBox.count(), 1);
    QCOMPARE(clicked.count(), 0);
    QTest::mouseClick(started.child<QPushButton>("searchButton"), Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(entered.count(), 1);
}

void TestMainWindow::infoMenuOpensWhereAnyButtonIsReleased_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("release");
    QTest::newRow("left") << Qt::LeftButton << QPoint(7, 8);
    QTest::newRow("right") << Qt::RightButton << QPoint(7, 8);
    QTest::newRow("middle") << Qt::MiddleButton << QPoint(2, 3);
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
    QVERIFY(!menu->isVisible());
    QTest::mouseRelease(plus, button, {}, release);
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->pos(), started.form->frameGeometry().topLeft() + release);
    menu->hide();
}

void TestMainWindow::titleButtonsMinimiseAndEnd()
{
    StartedWindow started;
    started.show();
    MainWindow &form = *started.form;
    QTest::mouseClick(started.child<QPushButton>("minimizeButton"), Qt::LeftButton);
    QVERIFY(form.isMinimized());
    form.comeForward({});
    QVERIFY(!form.isMinimized());
    QVERIFY(form.isVisible());
    QTest::mouseClick(started.child<QPushButton>("closeButton"), Qt::LeftButton);
    QVERIFY(!form.isVisible());
}

void TestMainWindow::screenReadersHearWhatIsShown_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");
    const auto row = [](const char *control, const char *name, QAccessible::Role role) {
        QTest::newRow(control) << QString::fromUtf8(name) << role;
    };
    row("itemList", "Pozycje", QAccessible::List);
    row("categoryList", "Wybierz kategorie", QAccessible::List);
    row("categoryCaption", "Wybierz kategorie", QAccessible::StaticText);
    row("countPanel", "Liczba pozycji na liście: 0", QAccessible::StaticText);
    row("titleBar", "Kwib 2", QAccessible::Client);
    row("infoButton", "+", QAccessible::Button);
    row("minimizeButton", "_", QAccessible::Button);
    row("closeButton", "X", QAccessible::Button);
    row("addItemButton", "Dodaj", QAccessible::Button);
    row("changeItemButton", "Zmień", QAccessible::Button);
    row("deleteItemButton", "Usuń", QAccessible::Button);
    row("addCategoryButton", "Dodaj", QAccessible::Button);
    row("deleteCategoryButton", "Usuń", QAccessible::Button);
    row("searchButton", "Szukaj", QAccessible::Button);
    row("searchGroup", "Szukaj", QAccessible::Grouping);
    row("descriptionGroup", "Opis", QAccessible::Grouping);
}

// What the desktop's accessibility bus reads for each control.
void TestMainWindow::screenReadersHearWhatIsShown()
{
    QFETCH(QString, name);
    QFETCH(QAccessible::Role, role);
    StartedWindow started;
    started.show();
    QWidget *control = started.child<QWidget>(QTest::currentDataTag());
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(accessible->role(), role);
}

void TestMainWindow::emptyDescriptionsAreAnnouncedEmpty()
{
    StartedWindow started;
    started.show();
    MainWindow &form = *started.form;
    for (int i = 0; i < 4; ++i) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(form.descriptionLabel(i));
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::StaticText);
        QCOMPARE(accessible->text(QAccessible::Name), QString());
    }
    form.state().setLabel(1, " ");
    form.state().setLabel(2, Cp1250::encode(u"R&B <i>ćma</i>"));
    QAccessibleInterface *second = QAccessible::queryAccessibleInterface(form.descriptionLabel(1));
    QAccessibleInterface *third = QAccessible::queryAccessibleInterface(form.descriptionLabel(2));
    QCOMPARE(second->text(QAccessible::Name), QStringLiteral(" "));
    QCOMPARE(third->text(QAccessible::Name), QStringLiteral("R&B <i>ćma</i>"));
    form.state().clearLabels();
    QCOMPARE(third->text(QAccessible::Name), QString());
}

void TestMainWindow::gaugesExposeTheirValue()
{
    StartedWindow started;
    started.show();
    MainState &state = started.form->state();
    const struct {
        const char *name;
        Gauge &gauge;
    } gauges[] = {{"loadGauge", state.loadGauge}, {"searchGauge", state.searchGauge}};
    for (const auto &[name, gauge] : gauges) {
        QAccessibleValueInterface *value =
            QAccessible::queryAccessibleInterface(started.child<FlatGauge>(name))->valueInterface();
        QVERIFY2(value, name);
        gauge.setMaximum(7);
        gauge.setProgress(3);
        QCOMPARE(value->currentValue().toInt(), 3);
        QCOMPARE(value->maximumValue().toInt(), 7);
        QCOMPARE(value->minimumValue().toInt(), 0);
        gauge.setProgress(12);
        QCOMPARE(value->currentValue().toInt(), 7);
    }
}

void TestMainWindow::tabVisitsTheControlsInOrder()
{
    StartedWindow started({QStringLiteral("Filmy")});
    started.show();
    MainWindow &form = *started.form;
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.itemListView()->setFocus(Qt::OtherFocusReason);
    const QStringList expected{
        "itemList",          "addItemButton",        "changeItemButton", "deleteItemButton", "categoryList",
        "addCategoryButton", "deleteCategoryButton", "searchBox",        "searchButton",     "itemList"};
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(visited, expected);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("searchButton"));
}

void TestMainWindow::keysOpenAListsMenuAndEscapeClosesIt_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("menu");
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

void TestMainWindow::keysOpenAListsMenuAndEscapeClosesIt()
{
    QFETCH(QString, list);
    QFETCH(QString, menu);
    QFETCH(bool, menuKey);
    StartedWindow started({QStringLiteral("Filmy"), QStringLiteral("Muzyka")});
    started.show();
    started.form->state().itemList.assign({{"A", false}, {"B", true}});
    auto *view = namedChild<FlatListView>(*started.form, list);
    auto *popup = namedChild<QMenu>(*started.form, menu);
    view->setFocus();
    view->setCurrentIndex(view->model()->index(1, 0));

    if (menuKey) {
        // What the desktop's platform layer makes of the Menu key for the focused widget.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), view->mapToGlobal(QPoint()));
        QCoreApplication::sendEvent(view, &event);
    } else {
        QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
    }
    QVERIFY(popup->isVisible());
    const QRect entry = view->visualRect(view->currentIndex());
    QCOMPARE(popup->pos(), view->viewport()->mapToGlobal(entry.bottomLeft()));
    QTest::keyClick(popup, Qt::Key_Escape);
    QVERIFY(!popup->isVisible());
}

void TestMainWindow::f1OpensTheInfoMenu()
{
    StartedWindow started;
    started.show();
    auto *plus = started.child<QPushButton>("infoButton");
    auto *menu = started.child<QMenu>("infoMenu");
    QTest::keyClick(started.form->searchBox(), Qt::Key_F1);
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->pos(), plus->mapToGlobal(QPoint(0, plus->height())));
    QTest::keyClick(menu, Qt::Key_Escape);
    QVERIFY(!menu->isVisible());
}

void TestMainWindow::noEntryLooksSelectedWithoutACurrentItem()
{
    StartedWindow started({QStringLiteral("Filmy")});
    started.show();
    MainWindow &form = *started.form;
    form.state().itemList.assign({{"A", false}, {"B", true}, {"C", false}});
    FlatListView *view = form.itemListView();
    QSignalSpy chosen(view, &FlatListView::chosen);
    view->setCurrentIndex(form.state().itemList.index(1));

    form.state().clearCurrentItem();
    QVERIFY(!view->selectionModel()->hasSelection());
    QVERIFY(!view->currentIndex().isValid());
    // The first key the person presses in the list chooses its first entry.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    view->setFocus(Qt::TabFocusReason);
    QVERIFY(view->hasFocus());
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toModelIndex().row(), 0);
}

void TestMainWindow::sharesTheCommonLook_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("aspect");
    QTest::addColumn<QString>("look");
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
    row("text font", "addItemButton", "font", "Comic Sans MS 11px");
    row("title bar", "titleBar", "background", "#000000");
    row("+ font", "infoButton", "font", "Arial Black 13px bold");
    row("_ font", "minimizeButton", "font", "Arial Black 15px bold struck out");
    row("X font", "closeButton", "font", "System 13px bold");
}

// How each control is painted once its style sheet has been applied: the colours its style draws
// with, or the font it asks for.
void TestMainWindow::sharesTheCommonLook()
{
    QFETCH(QString, control);
    QFETCH(QString, aspect);
    QFETCH(QString, look);
    StartedWindow started;
    started.show();
    QWidget *widget =
        control == u"mainWindow" ? started.form.get() : started.child<QWidget>(qPrintable(control));
    // A list paints in its viewport.
    auto *scrollArea = qobject_cast<QAbstractScrollArea *>(widget);
    QWidget *painted = scrollArea ? scrollArea->viewport() : widget;
    QString seen;
    if (aspect == u"background" && control == u"titleBar") {
        // The bar paints itself.
        seen = render(widget).pixelColor(widget->width() / 4, 1).name();
    } else if (aspect == u"background") {
        seen = painted->palette().color(painted->backgroundRole()).name();
    } else if (aspect == u"text") {
        seen = painted->palette().color(painted->foregroundRole()).name();
    } else {
        const QFont font = widget->font();
        seen = QStringLiteral("%1 %2px").arg(font.family()).arg(font.pixelSize());
        if (font.bold())
            seen += QStringLiteral(" bold");
        if (font.strikeOut())
            seen += QStringLiteral(" struck out");
    }
    QCOMPARE(seen, look);
}

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
