/*
 * Runs the program's windows over small category files and works the table window as a person
 * does, by keys, clicks and menu commands. TableProgram starts the program with one category open;
 * pressCtrlT then shows the table, and helpers read its rows and count line back. Answers and file
 * names for the scripted boxes are queued before the command that asks for them, and steps inside
 * a modal dialog are queued on a zero timer before the dialog opens. Filtering finishes later on
 * another thread, so tests wait for the count line or the rows after it.
 */
#include "controls/TitleBar.h"
#include "StartedProgram.h"
#include "TestMain.h"

#include <functional>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace
{

// A record has three lines: the name and its flag, -1 for ticked and 0 for not, then two lines
// with two descriptions each. An empty description is stored as one space. The byte F3 shows as
// "ó" and B3 as "ł".
const QByteArray zbiory =
    kwBytes("Kolekcja znaczk\xF3w|-1\nalbum niebieski|strony 1-40\n |do uzupe\xB3nienia\n"
            "Mapa Europy|0\n | \n | \n");

// The program's windows over the categories Zbiory and Inne, Zbiory open in the main window.
struct TableProgram : StartedProgram {
    explicit TableProgram(const QByteArray &zbioryBytes = zbiory, Boxes boxes = Boxes::Scripted)
        : StartedProgram({{QStringLiteral("Zbiory"), zbioryBytes},
                          {QStringLiteral("Inne"), kwBytes("Globus|0\n | \n | \n")}},
                         boxes)
    {
        // The base has started the program by now, so its category list is there to be clicked.
        openCategory(QStringLiteral("Zbiory"));
    }

    TableWindow &table() { return windows->tableWindow; }

    void openCategory(const QString &name)
    {
        // Clicks the row as a person would, so the main window reacts in full; a name that is not
        // in the list changes nothing.
        for (qsizetype row = 0; row < session().categoryList().count(); ++row) {
            if (session().categoryList().displayText(row) == name)
                click(window().categoryListView(), int(row));
        }
    }

    // Ctrl+T in the main window, which has to be the active one for its key; the table, when it
    // opens, is then the active window, as the desktop makes it once it asks.
    void pressCtrlT()
    {
        window().activateWindow();
        // A failed check in a helper would return only from the helper and let the test go on
        // against the wrong window, so the run is stopped here instead.
        if (!QTest::qWaitForWindowActive(&window()))
            qFatal("main window not active");
        QTest::keyClick(window().itemListView(), Qt::Key_T, Qt::ControlModifier);
        // Waits only when the table has opened, since the key may also end in no table at all.
        if (table().isVisible() &&
            !QTest::qWaitFor([this] { return QApplication::activeWindow() == &table(); }))
            qFatal("table not active");
    }

    // Runs the command of that action while steps act on the dialog it opens.
    void whileInDialog(MainWindow::Command command, const std::function<void(QWidget &)> &steps)
    {
        // Queued first, because the trigger below does not return while the dialog is open. The
        // steps are copied into the timer's function.
        QTimer::singleShot(0, [steps] {
            QWidget *dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            steps(*dialog);
            // Closing a dialog the steps left open lets the command return. Empty steps are thus
            // the way to open a dialog and give it up.
            if (dialog->isVisible())
                static_cast<QDialog *>(dialog)->reject();
        });
        window().action(command)->trigger();
    }
};

// The rows shown, each as its name after "+" when ticked and "-" when not.
QStringList tableRows(const TableWindow &table)
{
    // The model itself holds the rows already filtered and sorted, so its order is what the person
    // sees.
    const CategoryTableModel &model = table.model();
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const bool ticked =
            model.index(row, CategoryTableModel::CheckedColumn).data(Qt::CheckStateRole) == Qt::Checked;
        rows.append((ticked ? u'+' : u'-') +
                    model.index(row, CategoryTableModel::NameColumn).data().toString());
    }
    return rows;
}

// The line reads as rows shown and rows in all, "Wierszy: 1 z 2" once a filter hides one of two.
// Tests wait for it as the sign that the filter's result has arrived.
QString countLineOf(const TableWindow &table)
{
    return table.findChild<QLabel *>(QStringLiteral("rowCount"))->text();
}

// Puts text in the filter and presses Enter, which filters at once; the rows then shown come a moment
// later, from the filter's thread.
void filterNow(TableWindow &table, const QString &text)
{
    table.filterBox()->setText(text);
    QTest::keyClick(table.filterBox(), Qt::Key_Return);
}

// Key by key, Polish letters too, as a keyboard types them.
void typeText(QWidget *widget, const QString &text)
{
    // The key code is left unknown and the letter travels as the event's text, which is what a
    // line edit inserts. Each letter is a text change of its own, as in real typing.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void clickHeaderOf(TableWindow &table, int column)
{
    QHeaderView *header = table.tableView()->horizontalHeader();
    // The middle of the column's heading in the viewport's coordinates, which take scrolling into
    // account: a section at 120 that is 80 wide is clicked at 160. The click goes to the viewport,
    // as that is where the header gets its mouse events.
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// The field is named by its object name and has to be a line edit of that dialog, since the result
// of the search is used as it is.
void setFieldText(QWidget &dialog, const char *field, const QString &text)
{
    dialog.findChild<QLineEdit *>(QString::fromLatin1(field))->setText(text);
}

// The dialogs for adding, changing and renaming share this object name for the button that carries
// the command out.
void pressCommandButton(QWidget &dialog)
{
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("commandButton")), Qt::LeftButton);
}

} // namespace

class TestTableWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void opensFromTheKeyAndTheItemMenu_data();
    void opensFromTheKeyAndTheItemMenu();
    void withoutACategoryOnlySaysSo();
    void ctrlTAgainBringsTheTableForwardOrShowsAnotherCategory();
    void aClickOnAHeaderSortsAndAgainTheOtherWay();
    void filtersAsThePersonTypes();
    void aChosenRowBecomesTheMainWindowsCurrentItem_data();
    void aChosenRowBecomesTheMainWindowsCurrentItem();
    void followsTheItemCommandsOnItsCategory();
    void followsARenameAndClosesWhenItsCategoryIsDeleted();
    void anUnreadableFlagIsReportedOverTheRowsBeforeIt();
    void theCsvButtonSavesTheRowsShown();
    void thePrintButtonPrintsTheRowsShownInTheOrderShown();
    void itsDialogsBelongToIt();
    void aScreenReaderAndTheKeyboardReachEverything();
    void enterPressesOnlyTheButtonWithTheKeyboard();
    void growsAndKeepsItsSize();
};

void TestTableWindow::opensFromTheKeyAndTheItemMenu_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("Ctrl+T") << false;
    QTest::newRow("item menu") << true;
}

void TestTableWindow::opensFromTheKeyAndTheItemMenu()
{
    QFETCH(bool, fromMenu);
    TableProgram program;
    if (fromMenu) {
        auto *menu = program.window().findChild<QMenu *>(QStringLiteral("itemMenu"));
        const QList<QAction *> entries = menu->actions();
        // The table's entry has to stay last in the menu, with a separator right before it.
        QVERIFY(entries[entries.size() - 2]->isSeparator());
        QCOMPARE(entries.constLast()->text(), QStringLiteral("Pokaż kategorię jako tabelę…"));
        entries.constLast()->trigger();
    } else {
        program.pressCtrlT();
    }
    TableWindow &table = program.table();
    QVERIFY(table.isVisible());
    // The main window goes on taking the person's input.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(table.windowTitle(), QStringLiteral("Tabela: Zbiory"));
    QCOMPARE(table.titleBar()->caption(), QStringLiteral("Tabela: Zbiory"));
    QCOMPARE(tableRows(table), QStringList({"+Kolekcja znaczków", "-Mapa Europy"}));
    // Three columns past the first description is the fourth one, stored in the last half of the
    // record's third line.
    QCOMPARE(table.model().index(0, CategoryTableModel::Description1Column + 3).data().toString(),
             QStringLiteral("do uzupełnienia"));
    QCOMPARE(countLineOf(table), QStringLiteral("Wierszy: 2 z 2"));
    // The rows have the keyboard from the start, with the first one current, so arrows and Enter
    // work without a click.
    QCOMPARE(table.focusWidget(), table.tableView());
    QCOMPARE(table.tableView()->currentIndex().row(), 0);
    QTest::keyClick(table.tableView(), Qt::Key_Escape);
    // Escape hides the window; the same object is shown again by the next Ctrl+T, which other
    // tests rely on.
    QVERIFY(!table.isVisible());
}

void TestTableWindow::withoutACategoryOnlySaysSo()
{
    // StartedProgram is used directly because TableProgram would open a category at once.
    StartedProgram program({{QStringLiteral("Zbiory"), zbiory}});
    program.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&program.window()));
    QTest::keyClick(program.window().categoryListView(), Qt::Key_T, Qt::ControlModifier);
    QVERIFY(!program.windows->tableWindow.isVisible());
    // Exactly one message, and no table window behind it.
    QCOMPARE(program.window().ports().shown().size(), 1);
    QCOMPARE(program.window().ports().shown()[0].kind, WidgetPorts::Kind::Information);
    QCOMPARE(program.window().ports().shown()[0].text, QStringLiteral("Musisz wybrać kategorię !"));
}

void TestTableWindow::ctrlTAgainBringsTheTableForwardOrShowsAnotherCategory()
{
    TableProgram program;
    program.pressCtrlT();
    TableWindow &table = program.table();
    filterNow(table, QStringLiteral("mapa"));
    QTRY_COMPARE(countLineOf(table), QStringLiteral("Wierszy: 1 z 2"));
    // The category is the same, so the filter and the filtered rows have to survive the second
    // Ctrl+T.
    program.pressCtrlT();
    QCOMPARE(table.filterBox()->text(), QStringLiteral("mapa"));
    QCOMPARE(tableRows(table), QStringList{"-Mapa Europy"});

    program.openCategory(QStringLiteral("Inne"));
    // A different category starts afresh: the title changes and the filter is emptied, as "mapa"
    // would hide its only row.
    program.pressCtrlT();
    QCOMPARE(table.windowTitle(), QStringLiteral("Tabela: Inne"));
    QCOMPARE(table.filterBox()->text(), QString());
    QCOMPARE(tableRows(table), QStringList{"-Globus"});
    QCOMPARE(countLineOf(table), QStringLiteral("Wierszy: 1 z 1"));
}

void TestTableWindow::aClickOnAHeaderSortsAndAgainTheOtherWay()
{
    // Beta's second description is "Łódź", Gamma's is "łódź" and alfa's "Gdańsk". The literals are
    // split after F3 because the following "d" is a hexadecimal digit and would be read as part of
    // the escape.
    TableProgram program(kwBytes("Beta|0\n |\xA3\xF3"
                                 "d\x9F\n | \nalfa|-1\n |Gda\xF1sk\n | \n"
                                 "Gamma|0\n |\xB3\xF3"
                                 "d\x9F\n | \n"));
    program.pressCtrlT();
    TableWindow &table = program.table();
    // The starting order is by name without regard to case, since "alfa" comes ahead of "Beta".
    QCOMPARE(tableRows(table), QStringList({"+alfa", "-Beta", "-Gamma"}));
    // Ascending by the second description: "Gdańsk" comes before both spellings of "łódź", so the
    // order happens to stay the same.
    clickHeaderOf(table, CategoryTableModel::Description1Column + 1);
    QCOMPARE(tableRows(table), QStringList({"+alfa", "-Beta", "-Gamma"}));
    clickHeaderOf(table, CategoryTableModel::Description1Column + 1);
    // The two spellings count as equal and keep their order, Beta before Gamma; simply turning the
    // list round would put Gamma first.
    QCOMPARE(tableRows(table), QStringList({"-Beta", "-Gamma", "+alfa"}));
    QCOMPARE(table.tableView()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    // Another column sorts ascending first; the keys do what the clicks do.
    clickHeaderOf(table, CategoryTableModel::NameColumn);
    QCOMPARE(tableRows(table), QStringList({"+alfa", "-Beta", "-Gamma"}));
    // Ctrl with a digit sorts by the column of that number, counted from 1. The table is already
    // ascending by name, so this turns it to descending.
    QTest::keyClick(table.tableView(), Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(tableRows(table), QStringList({"-Gamma", "-Beta", "+alfa"}));
    // Unticked rows come first when ascending, and equal ones keep the order they had, Gamma
    // before Beta. The rows look unmoved, so the sort indicator is checked to show that the column
    // changed.
    QTest::keyClick(table.tableView(), Qt::Key_2, Qt::ControlModifier);
    QCOMPARE(tableRows(table), QStringList({"-Gamma", "-Beta", "+alfa"}));
    QCOMPARE(table.tableView()->horizontalHeader()->sortIndicatorSection(),
             int(CategoryTableModel::CheckedColumn));
    // Opened again, the table is in the item list's order.
    QTest::keyClick(table.tableView(), Qt::Key_Escape);
    program.pressCtrlT();
    QCOMPARE(tableRows(table), QStringList({"+alfa", "-Beta", "-Gamma"}));
    QCOMPARE(table.tableView()->horizontalHeader()->sortIndicatorSection(),
             int(CategoryTableModel::NameColumn));
}

void TestTableWindow::filtersAsThePersonTypes()
{
    TableProgram program;
    program.pressCtrlT();
    TableWindow &table = program.table();
    // The timer that runs between the last letter typed and the filtering.
    auto *pause = table.findChild<QTimer *>(QStringLiteral("typingPause"));
    // Capitals on purpose: they have to find "do uzupełnienia", a description, so neither case nor
    // column matters.
    typeText(table.filterBox(), QStringLiteral("UZUPEŁ"));
    // Nothing is filtered while the person types on.
    QVERIFY(pause->isActive());
    QCOMPARE(tableRows(table).size(), 2);
    QTRY_COMPARE(countLineOf(table), QStringLiteral("Wierszy: 1 z 2"));
    QCOMPARE(tableRows(table), QStringList{"+Kolekcja znaczków"});

    // The check mark's flag is no text of the row.
    table.filterBox()->setText(QStringLiteral("0"));
    // "0" is found in the description "strony 1-40"; the other row, whose stored flag is 0, has to
    // stay out.
    QTRY_COMPARE(countLineOf(table), QStringLiteral("Wierszy: 1 z 2"));
    QCOMPARE(tableRows(table), QStringList{"+Kolekcja znaczków"});
    table.filterBox()->setText(QStringLiteral("-1"));
    // The first row is stored with the flag -1, and its "strony 1-40" contains "1-" but not "-1",
    // so nothing may match.
    QTRY_COMPARE(countLineOf(table), QStringLiteral("Wierszy: 0 z 2"));

    table.filterBox()->clear();
    QTRY_COMPARE(countLineOf(table), QStringLiteral("Wierszy: 2 z 2"));
    // Enter filters at once, and the arrow down goes on to the rows.
    filterNow(table, QStringLiteral("europy"));
    QTRY_COMPARE(tableRows(table), QStringList{"-Mapa Europy"});
    QTest::keyClick(table.filterBox(), Qt::Key_Down);
    QCOMPARE(table.focusWidget(), table.tableView());
    // Opened again, the table shows every row.
    QTest::keyClick(table.tableView(), Qt::Key_Escape);
    program.pressCtrlT();
    QCOMPARE(table.filterBox()->text(), QString());
    QCOMPARE(countLineOf(table), QStringLiteral("Wierszy: 2 z 2"));
}

void TestTableWindow::aChosenRowBecomesTheMainWindowsCurrentItem_data()
{
    QTest::addColumn<bool>("byDoubleClick");
    // Either the category the main window has open or the marker "search", which stands for a
    // search run there.
    QTest::addColumn<QString>("mainShows");
    QTest::newRow("Enter, another category open") << false << "Inne";
    QTest::newRow("double click, another category open") << true << "Inne";
    QTest::newRow("Enter, a search left the item out") << false << "search";
    QTest::newRow("Enter, the category open") << false << "Zbiory";
}

void TestTableWindow::aChosenRowBecomesTheMainWindowsCurrentItem()
{
    QFETCH(bool, byDoubleClick);
    QFETCH(QString, mainShows);
    TableProgram program;
    program.pressCtrlT();
    TableWindow &table = program.table();
    MainWindow &window = program.window();
    if (mainShows == u"search") {
        // The search leaves just "Mapa Europy" in the main window, while the row chosen later is
        // the other one. The window has to give up the search to show it.
        window.searchBox()->setText(QStringLiteral("Mapa"));
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("searchButton")), Qt::LeftButton);
        QCOMPARE(program.items(), QStringList{"-Mapa Europy"});
    } else {
        program.openCategory(mainShows);
    }
    // The table is made active first, so that the check at the end sees the main window really
    // come forward.
    table.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &table);

    QTableView *view = table.tableView();
    if (byDoubleClick) {
        const QPoint at =
            view->visualRect(table.model().index(0, CategoryTableModel::Description1Column)).center();
        // The view accepts a double click only on the cell pressed just before, hence the separate
        // press.
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    } else {
        view->setFocus();
        view->setCurrentIndex(table.model().index(0, CategoryTableModel::NameColumn));
        QTest::keyClick(view, Qt::Key_Return);
    }

    QCOMPARE(program.session().currentCategory(), QStringLiteral("Zbiory"));
    // The whole category is listed again, also after a search.
    QCOMPARE(program.items(), QStringList({"+Kolekcja znaczków", "-Mapa Europy"}));
    // The session keeps the name as the file's bytes, so it is compared with F3 and not with "ó".
    QCOMPARE(program.session().currentItem(), QByteArray("Kolekcja znaczk\xF3w"));
    QCOMPARE(window.itemListView()->currentIndex().row(), 0);
    // Labels are counted from 0, so 3 is the fourth description.
    QCOMPARE(window.descriptionLabel(3)->text(), QStringLiteral("do uzupełnienia"));
    // Window activation arrives through the event loop some time after the key, so it is waited
    // for.
    QTRY_COMPARE(QApplication::activeWindow(), &window);
    QCOMPARE(window.focusWidget(), window.itemListView());
    // The table stays open beside it.
    QVERIFY(table.isVisible());
}

void TestTableWindow::followsTheItemCommandsOnItsCategory()
{
    TableProgram program;
    program.pressCtrlT();
    TableWindow &table = program.table();
    // Counts how often the model is filled anew, which shows whether a command made the table read
    // its category again.
    QSignalSpy resets(&table.model(), &QAbstractItemModel::modelReset);

    program.whileInDialog(MainWindow::Command::AddItem, [](QWidget &dialog) {
        setFieldText(dialog, "nameBox", QStringLiteral("Atlas"));
        pressCommandButton(dialog);
    });
    // Checked without waiting: the table has to be up to date by the time the command returns. The
    // new item takes its place in the name order and does not go to the end.
    QCOMPARE(tableRows(table), QStringList({"-Atlas", "+Kolekcja znaczków", "-Mapa Europy"}));
    QCOMPARE(countLineOf(table), QStringLiteral("Wierszy: 3 z 3"));

    // A dialog given up changes no file, and the table reads nothing again.
    const qsizetype readings = resets.count();
    // No steps, so the dialog is rejected as soon as it is open.
    program.whileInDialog(MainWindow::Command::AddItem, [](QWidget &) {});
    QCOMPARE(resets.count(), readings);

    // The change command works on the main window's current item, so one has to be chosen first.
    program.window().chooseItemNamed("Mapa Europy");
    program.whileInDialog(MainWindow::Command::ChangeItem, [](QWidget &dialog) {
        setFieldText(dialog, "nameBox", QStringLiteral("Mapa Azji"));
        setFieldText(dialog, "descriptionBox2", QStringLiteral("nowa"));
        pressCommandButton(dialog);
    });
    QCOMPARE(tableRows(table), QStringList({"-Atlas", "+Kolekcja znaczków", "-Mapa Azji"}));
    // The dialog numbers its description boxes from 1, while the column is an offset from the
    // first description; box 2 is therefore offset 1.
    QCOMPARE(table.model().index(2, CategoryTableModel::Description1Column + 1).data().toString(),
             QStringLiteral("nowa"));

    // The row with the keyboard keeps it through the change, and a filter holds.
    filterNow(table, QStringLiteral("a"));
    // The letter "a" is in all three rows, so the filter is in force without hiding any of them.
    QTRY_COMPARE(countLineOf(table), QStringLiteral("Wierszy: 3 z 3"));
    // Row 1 is "Kolekcja znaczków". Once "Atlas" above it is deleted, that item is row 0, and the
    // current row has to move with the item.
    table.tableView()->setCurrentIndex(table.model().index(1, 0));
    program.window().chooseItemNamed("Atlas");
    // The answer to the question whether to delete; it has to be waiting before the command asks.
    program.window().ports().queueAnswer(true);
    program.window().action(MainWindow::Command::DeleteItem)->trigger();
    QCOMPARE(tableRows(table), QStringList({"+Kolekcja znaczków", "-Mapa Azji"}));
    QCOMPARE(countLineOf(table), QStringLiteral("Wierszy: 2 z 2"));
    QCOMPARE(table.tableView()->currentIndex().row(), 0);

    // Another category's changes leave the table as it is.
    program.openCategory(QStringLiteral("Inne"));
    // Taken after the other category is opened, so that only the adding below is measured.
    const qsizetype before = resets.count();
    program.whileInDialog(MainWindow::Command::AddItem, [](QWidget &dialog) {
        setFieldText(dialog, "nameBox", QStringLiteral("Kompas"));
        pressCommandButton(dialog);
    });
    QCOMPARE(program.items(), QStringList({"-Globus", "-Kompas"}));
    QCOMPARE(resets.count(), before);
    QCOMPARE(table.windowTitle(), QStringLiteral("Tabela: Zbiory"));
}

void TestTableWindow::followsARenameAndClosesWhenItsCategoryIsDeleted()
{
    TableProgram program;
    program.pressCtrlT();
    TableWindow &table = program.table();
    program.whileInDialog(MainWindow::Command::RenameCategory, [](QWidget &dialog) {
        setFieldText(dialog, "nameBox", QStringLiteral("Zbiory stare"));
        pressCommandButton(dialog);
    });
    QCOMPARE(table.windowTitle(), QStringLiteral("Tabela: Zbiory stare"));
    // The window draws a title bar of its own, so its caption has to change together with the
    // window's title.
    QCOMPARE(table.titleBar()->caption(), QStringLiteral("Tabela: Zbiory stare"));
    QCOMPARE(tableRows(table), QStringList({"+Kolekcja znaczków", "-Mapa Europy"}));

    program.window().ports().queueAnswer(true);
    program.window().action(MainWindow::Command::DeleteItem)->trigger();
    // No current item: nothing was deleted, and the table still shows its category.
    QCOMPARE(tableRows(table).size(), 2);
    // With an item chosen, the same command does delete, and the table shows it under the
    // category's new name.
    program.window().chooseItemNamed("Mapa Europy");
    program.window().ports().queueAnswer(true);
    program.window().action(MainWindow::Command::DeleteItem)->trigger();
    QCOMPARE(tableRows(table), QStringList{"+Kolekcja znaczków"});

    program.window().ports().queueAnswer(true);
    program.window().action(MainWindow::Command::DeleteCategory)->trigger();
    QVERIFY(!QFile::exists(program.dir.categoryFile(QStringLiteral("Zbiory stare"))));
    QVERIFY(!table.isVisible());
    // The rows are let go as well, so the hidden window keeps nothing of the deleted category.
    QCOMPARE(table.model().rowCount(), 0);
}

// As the open does: the rows before the record are shown, then the standard error report.
void TestTableWindow::anUnreadableFlagIsReportedOverTheRowsBeforeIt()
{
    TableProgram program(kwBytes("Alfa|0\n | \n | \nBeta|nie wiem\n | \n | \nGamma|0\n | \n | \n"));
    // Counted beforehand, since starting the program and opening the category may already have
    // reported errors; the table has to add exactly one.
    const qsizetype errorsBefore = program.errors().size();
    program.pressCtrlT();
    QVERIFY(program.table().isVisible());
    // Reading stops at the record with the bad flag, so "Gamma" after it is not shown although its
    // own record is sound.
    QCOMPARE(tableRows(program.table()), QStringList{"-Alfa"});
    QCOMPARE(program.errors().size(), errorsBefore + 1);
    QCOMPARE(program.errors().constLast(), QStringLiteral("'nie wiem' is not a valid boolean value."));
    // The total counts the rows that were read, 1, and not the three records in the file.
    QCOMPARE(countLineOf(program.table()), QStringLiteral("Wierszy: 1 z 1"));
}

void TestTableWindow::theCsvButtonSavesTheRowsShown()
{
    TableProgram program;
    program.pressCtrlT();
    TableWindow &table = program.table();
    filterNow(table, QStringLiteral("mapa"));
    QTRY_COMPARE(countLineOf(table), QStringLiteral("Wierszy: 1 z 2"));
    // The name is given without an ending, and the file is read back below as "mapy.csv", so
    // saving has to add it.
    program.window().ports().queueFile(program.dir.path() + QStringLiteral("/mapy"));
    QTest::mouseClick(table.findChild<QPushButton *>(QStringLiteral("csvButton")), Qt::LeftButton);
    const WidgetPorts::Shown asked = program.window().ports().shown().constLast();
    QCOMPARE(asked.kind, WidgetPorts::Kind::SaveFile);
    QCOMPARE(asked.proposedName, QStringLiteral("Zbiory.csv"));
    // A UTF-8 byte order mark, the headings, then only the row the filter left. The tick is
    // written as "nie", an empty description as its one stored space, and lines end in CR LF.
    QCOMPARE(program.dir.readFile(QStringLiteral("mapy.csv")),
             QByteArray(
                 "\xEF\xBB\xBFNazwa,Zaznaczona,Opis 1,Opis 2,Opis 3,Opis 4\r\nMapa Europy,nie, , , , \r\n"));
}

void TestTableWindow::thePrintButtonPrintsTheRowsShownInTheOrderShown()
{
    // The filter "MAPA" finds "Mapa Europy" by its name and "Atlas" by its description "mapa
    // drogowa", and leaves "Kolekcja znaczków" out.
    TableProgram program(zbiory + kwBytes("Atlas|-1\nmapa drogowa|2001\n | \n"));
    program.pressCtrlT();
    TableWindow &table = program.table();
    filterNow(table, QStringLiteral("MAPA"));
    QTRY_COMPARE(countLineOf(table), QStringLiteral("Wierszy: 2 z 3"));
    // The table is ascending by name when it opens, so one click makes it descending and puts
    // "Mapa Europy" ahead of "Atlas".
    clickHeaderOf(table, CategoryTableModel::NameColumn);

    const PrintedTable printed = table.printedTable();
    QCOMPARE(printed.categoryName, QStringLiteral("Zbiory"));
    QStringList rows;
    for (qsizetype row = 0; row < printed.rowCount; ++row) {
        const ShownRow shown = printed.rowAt(row);
        // A row is written as its name, "+" or "-", then two descriptions parted by "|". Empty
        // descriptions are one space each, which gives "Mapa Europy- | ".
        rows.append(shown.name + (shown.checked ? u'+' : u'-') + shown.descriptions.front() + u'|' +
                    shown.descriptions[1]);
    }
    QCOMPARE(rows, QStringList({"Mapa Europy- | ", "Atlas+mapa drogowa|2001"}));

    QString previewTitle;
    QWidget *previewOwner = nullptr;
    // Set before the click, which returns only after the preview closes. Title and owner are noted
    // while the preview is still open and compared afterwards.
    QTimer::singleShot(0, [&] {
        QWidget *preview = QApplication::activeModalWidget();
        QVERIFY(preview);
        previewTitle = preview->windowTitle();
        previewOwner = preview->parentWidget();
        preview->close();
    });
    QTest::mouseClick(table.findChild<QPushButton *>(QStringLiteral("printButton")), Qt::LeftButton);
    QCOMPARE(previewTitle, QStringLiteral("Podgląd wydruku: Zbiory"));
    QCOMPARE(previewOwner, &table);
}

// The save dialog opens over the table, which has the keyboard again once it closes.
void TestTableWindow::itsDialogsBelongToIt()
{
    // Real boxes are asked for because a scripted one opens no dialog whose owner could be looked
    // at.
    TableProgram program(zbiory, StartedProgram::Boxes::Real);
    program.pressCtrlT();
    TableWindow &table = program.table();
    QWidget *owner = nullptr;
    QTimer::singleShot(0, [&owner] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        owner = dialog->parentWidget();
        dialog->close();
    });
    QTest::mouseClick(table.findChild<QPushButton *>(QStringLiteral("csvButton")), Qt::LeftButton);
    QCOMPARE(owner, &table);
    // The desktop gives the table back its activation a little after the dialog closes.
    QTRY_COMPARE(QApplication::activeWindow(), &table);
}

void TestTableWindow::aScreenReaderAndTheKeyboardReachEverything()
{
    TableProgram program;
    program.pressCtrlT();
    TableWindow &table = program.table();
    const auto nameOf = [](QObject *object) {
        return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
    };
    QCOMPARE(nameOf(&table), QStringLiteral("Tabela: Zbiory"));
    QCOMPARE(nameOf(table.tableView()), QStringLiteral("Tabela"));
    QCOMPARE(nameOf(table.filterBox()), QStringLiteral("Filtr"));
    // The label's accessible name tells what the number is, and its value carries the text that
    // changes; a screen reader needs both.
    auto *count = table.findChild<QLabel *>(QStringLiteral("rowCount"));
    QCOMPARE(nameOf(count), QStringLiteral("Liczba wierszy"));
    QCOMPARE(QAccessible::queryAccessibleInterface(count)->text(QAccessible::Value),
             QStringLiteral("Wierszy: 2 z 2"));
    QCOMPARE(nameOf(table.findChild<QPushButton *>(QStringLiteral("csvButton"))),
             QStringLiteral("Zapisz jako CSV…"));
    QCOMPARE(nameOf(table.findChild<QPushButton *>(QStringLiteral("printButton"))),
             QStringLiteral("Drukuj…"));
    QCOMPARE(nameOf(table.findChild<QPushButton *>(QStringLiteral("closeButton"))),
             QStringLiteral("Zamknij"));

    QAccessibleTableInterface *cells =
        QAccessible::queryAccessibleInterface(table.tableView())->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->rowCount(), 2);
    // The name, the tick and four descriptions.
    QCOMPARE(cells->columnCount(), 6);
    QCOMPARE(cells->columnDescription(1), QStringLiteral("Zaznaczona"));
    QAccessibleInterface *mark = cells->cellAt(0, CategoryTableModel::CheckedColumn);
    // The tick is told twice, as the word "tak" and as a checked state, so it does not depend on
    // the drawn sign.
    QCOMPARE(mark->text(QAccessible::Name), QStringLiteral("tak"));
    QVERIFY(mark->state().checked);
    QVERIFY(!cells->cellAt(1, CategoryTableModel::CheckedColumn)->state().checked);
    QCOMPARE(cells->cellAt(1, CategoryTableModel::NameColumn)->text(QAccessible::Name),
             QStringLiteral("Mapa Europy"));
    // The cell leads to its column heading, which lets a reader name the column while moving
    // between cells.
    QAccessibleTableCellInterface *header =
        cells->cellAt(0, CategoryTableModel::Description1Column)->tableCellInterface();
    QCOMPARE(header->columnHeaderCells().value(0)->text(QAccessible::Name), QStringLiteral("Opis 1"));

    // Tab goes round the filter, the table and the buttons; Escape closes the window.
    QCOMPARE(QApplication::focusWidget(), table.tableView());
    // Starts with the widget after the table and ends on the table, so five presses make one full
    // round. Tab has to leave the table and not step from cell to cell.
    const QStringList expected{"csvButton", "printButton", "closeButton", "filterBox", "table"};
    QStringList visited;
    for (int i = 0; i < expected.size(); ++i) {
        // Sent to whichever widget has the keyboard at that moment, as real keys are.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(visited, expected);
    QTest::keyClick(table.tableView(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), table.filterBox());
    QTest::keyClick(table.filterBox(), Qt::Key_Escape);
    QVERIFY(!table.isVisible());
}

void TestTableWindow::enterPressesOnlyTheButtonWithTheKeyboard()
{
    TableProgram program;
    program.pressCtrlT();
    TableWindow &table = program.table();
    // Goes through all that the ports have shown since the start, so the count grows and does not
    // begin again between checks.
    const auto saveDialogs = [&program] {
        int count = 0;
        for (const WidgetPorts::Shown &shown : program.window().ports().shown())
            count += shown.kind == WidgetPorts::Kind::SaveFile ? 1 : 0;
        return count;
    };
    // Enter in the filter must filter and not press a button as the window's default one.
    table.filterBox()->setFocus();
    QTest::keyClick(table.filterBox(), Qt::Key_Return);
    table.tableView()->setFocus();
    QTest::keyClick(table.tableView(), Qt::Key_Return);
    // Enter on a row brings the main window forward, so the table is made active again for the
    // keys that follow.
    table.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &table);
    QCOMPARE(saveDialogs(), 0);
    auto *csv = table.findChild<QPushButton *>(QStringLiteral("csvButton"));
    csv->setFocus();
    QTest::keyClick(csv, Qt::Key_Return);
    QCOMPARE(saveDialogs(), 1);
    auto *close = table.findChild<QPushButton *>(QStringLiteral("closeButton"));
    close->setFocus();
    // The Enter of the number pad, a key code of its own, has to work just as Return does above.
    QTest::keyClick(close, Qt::Key_Enter);
    QVERIFY(!table.isVisible());
}

void TestTableWindow::growsAndKeepsItsSize()
{
    TableProgram program;
    QCOMPARE(program.table().minimumSize(), QSize(600, 400));
    program.pressCtrlT();
    TableWindow &table = program.table();
    QVERIFY(table.findChild<QWidget *>(QStringLiteral("sizeGrip"))->isVisible());
    table.resize(800, 600);
    // 784 is the width of 800 less a margin of 8 on both sides; the table and the count line below
    // take the same.
    QCOMPARE(table.filterBox()->geometry(), QRect(8, 23, 784, 21));
    // Ends at 50 + 479 = 529, four pixels above the count line at 533.
    QCOMPARE(table.tableView()->geometry(), QRect(8, 50, 784, 479));
    QCOMPARE(table.findChild<QWidget *>(QStringLiteral("rowCount"))->geometry(), QRect(8, 533, 784, 17));
    QCOMPARE(table.findChild<QWidget *>(QStringLiteral("closeButton"))->pos(), QPoint(711, 556));
    QCOMPARE(table.findChild<QWidget *>(QStringLiteral("printButton"))->pos(), QPoint(622, 556));
    QCOMPARE(table.findChild<QWidget *>(QStringLiteral("csvButton"))->pos(), QPoint(493, 556));
    QCOMPARE(table.titleBar()->width(), 800);
    QTest::keyClick(table.tableView(), Qt::Key_Escape);
    program.pressCtrlT();
    // The size set before Escape is kept, and opening the table again does not return it to the
    // minimum.
    QCOMPARE(table.size(), QSize(800, 600));
}

KWIB_TEST_MAIN(TestTableWindow)
#include "test_table_window.moc"
