/*
 * Drives the program's windows with simulated clicks, keys and menu actions, then compares the
 * result in the category files, the session, the lists and the clipboard. Each test body builds
 * its own WiredProgram, so no test depends on what another left behind. Message and file boxes are
 * normally scripted: the answer or file name must be queued before the action that asks for it.
 * Modal dialogs block the line that opens them, so the code that fills or reads them is scheduled
 * on a zero timer beforehand and runs inside the dialog's event loop. Files are compared as
 * Windows-1250 bytes, window texts as Unicode.
 */
#include "controls/FlatListView.h"
#include "controls/TitleBar.h"
#include "core/ReloadCategoryList.h"
#include "format/Cp1250.h"
#include "StartedProgram.h"
#include "TestMain.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace
{

// Three lines make one item: name and tick, descriptions 1 and 2, descriptions 3 and 4. A tick of
// -1 is listed with "+" and 0 with "-", and a description left empty is stored as a single space.
// The bytes are Windows-1250, so \xF3 is ó and \xB3 is ł.
const QByteArray example =
    kwBytes("Kolekcja znaczk\xF3w|-1\nalbum niebieski|strony 1-40\n |do uzupe\xB3nienia\n"
            "Mapa Europy|0\n | \n | \n");

// The program's windows started in a start directory holding the example category.
struct WiredProgram : StartedProgram {
    // The category list shows these in the order Inne (row 0), Zbiory (row 1), not in the order
    // given here; the drag test relies on those rows. Scripted boxes are the default, and a test
    // that needs a real message box on screen passes Boxes::Real.
    explicit WiredProgram(Boxes boxes = Boxes::Scripted)
        : StartedProgram({{QStringLiteral("Zbiory"), example}, {QStringLiteral("Inne"), QByteArray()}}, boxes)
    {
    }

    // Opens a category the way a user does, by clicking its entry, so the list's own signals and
    // the load behind them are exercised. A name that is not in the list clicks nothing and
    // reports nothing, so a misspelt name shows up in the caller's later comparisons.
    void openCategory(const QString &name)
    {
        // The count and the texts are read again on each pass, because the loop goes on after the
        // click that loads a category.
        for (qsizetype row = 0; row < session().categoryList().count(); ++row) {
            if (session().categoryList().displayText(row) == name)
                click(window().categoryListView(), int(row));
        }
    }
};

// Runs a check whenever the watched window is shown.
class OnShow : public QObject
{
public:
    // The filter object is not made a child of the window; it lives in the test's scope, and Qt
    // drops the filter when it is destroyed. Whatever the check captures by reference must
    // therefore outlive this object, so declare it after those variables.
    OnShow(QWidget *window, std::function<void()> check) : m_check(std::move(check))
    {
        window->installEventFilter(this);
    }

protected:
    // An event filter sees the Show event before the window itself does, so the check reads the
    // state the program had set up by the time it showed the window.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            m_check();
        // False passes the event on; returning true would keep the window from handling its own
        // Show event.
        return false;
    }

private:
    std::function<void()> m_check;
};

// The texts of the entries the list highlights.
QStringList highlighted(FlatListView *view)
{
    // Reads the selection model rather than the current index, since an entry can be current
    // without being selected. An empty list means nothing is highlighted.
    QStringList texts;
    for (const QModelIndex &index : view->selectionModel()->selectedIndexes())
        texts.append(index.data().toString());
    return texts;
}

} // namespace

// Qt Test runs the slots below in the order they are declared. A slot whose name ends in _data is
// not a test of its own: it supplies the rows for the slot of the same name, which runs once per
// row.
class TestWiring : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void browsesACategoryAndCopiesTexts();
    void searchesByButtonAndByEnter();
    void deletesAnItemAndExportsTheNames();
    void everyButtonOpensItsDialog();
    void theCategoryMenusLastEntryImportsACsvFile();
    void searchButtonLowersTheBoxBeforeSearching();
    void copiesOnlyOnLeftDoubleClicks_data();
    void copiesOnlyOnLeftDoubleClicks();
    void noEntryIsSelectedWithoutACurrentItem_data();
    void noEntryIsSelectedWithoutACurrentItem();
    void keyboardAloneDeletesAnItem();
    void everyShownTextIsItsControlsAccessibleName();
    void everyFieldIsNamedForWhatItHolds();
    void theOpenedCategoryIsHighlightedThroughItsLoad();
    void theTitleBarsFollowWhichWindowIsActive();
};

void TestWiring::browsesACategoryAndCopiesTexts()
{
    WiredProgram program;
    program.openCategory(QStringLiteral("Zbiory"));
    QCOMPARE(program.session().currentCategory(), QStringLiteral("Zbiory"));
    // The tick of -1 in the file gives "+" and the 0 gives "-".
    QCOMPARE(program.items(), QStringList({"+Kolekcja znaczków", "-Mapa Europy"}));
    QCOMPARE(program.presenter().countText(), QStringLiteral("Liczba pozycji na liście: 2"));

    program.click(program.window().itemListView(), 0);
    QCOMPARE(program.window().descriptionLabel(0)->text(), QStringLiteral("album niebieski"));
    QCOMPARE(program.window().descriptionLabel(3)->text(), QStringLiteral("do uzupełnienia"));

    // A known text goes in first, so that a double click that copies nothing can be told from one
    // that copies.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::mouseDClick(program.window().descriptionLabel(2), Qt::LeftButton);
    // Label 2 is the third description, which the file holds as one space. The copy gives that
    // space, not an empty string.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral(" "));
    const QRect first = program.window().itemListView()->visualRect(program.presenter().itemList().index(0));
    // A Qt item view accepts a double click only on the entry that was last pressed, and otherwise
    // handles it as a plain press, so the press is sent first.
    QTest::mousePress(program.window().itemListView()->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(program.window().itemListView()->viewport(), Qt::LeftButton, {}, first.center());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Kolekcja znaczków"));
}

void TestWiring::searchesByButtonAndByEnter()
{
    WiredProgram program;
    program.openCategory(QStringLiteral("Zbiory"));
    QLineEdit *box = program.window().searchBox();

    QTest::keyClicks(box, QStringLiteral("MAPA"));
    QTest::mouseClick(program.window().findChild<QPushButton *>(QStringLiteral("searchButton")),
                      Qt::LeftButton);
    // The button puts the box's text into lower case, and "mapa" still finds "Mapa Europy".
    QCOMPARE(box->text(), QStringLiteral("mapa"));
    QCOMPARE(program.items(), QStringList({"-Mapa Europy"}));

    // Enter searches for the text as typed: "KOLEKCJA" finds nothing, while "Kolekcja" below finds
    // its item. Shift held with Return does not stop the search, and a search without a match
    // empties the list and shows a message.
    box->setText(QStringLiteral("KOLEKCJA"));
    QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(program.items(), QStringList());
    QCOMPARE(program.window().ports().shown().last().text, QStringLiteral("Szukanie zakończone !"));

    box->setText(QStringLiteral("Kolekcja"));
    // Key_Enter is the keypad key, as against Key_Return above. The list is empty at this point,
    // so the match shows that a search covers the whole category and not just the entries left by
    // the last one.
    QTest::keyClick(box, Qt::Key_Enter);
    QCOMPARE(program.items(), QStringList({"+Kolekcja znaczków"}));
    // Searching narrows what is listed and must leave the file as it was, byte for byte.
    QCOMPARE(program.dir.readCategory(QStringLiteral("Zbiory")), example);
}

void TestWiring::deletesAnItemAndExportsTheNames()
{
    WiredProgram program;
    program.openCategory(QStringLiteral("Zbiory"));
    program.click(program.window().itemListView(), 0);
    // The delete asks for confirmation inside trigger(), so the answer has to be waiting already.
    program.window().ports().queueAnswer(true);
    program.window().action(MainWindow::Command::DeleteItem)->trigger();
    // All three lines of the first item are gone and the remaining item's bytes are untouched.
    QCOMPARE(program.dir.readCategory(QStringLiteral("Zbiory")), kwBytes("Mapa Europy|0\n | \n | \n"));
    QCOMPARE(program.items(), QStringList({"-Mapa Europy"}));

    // The chosen name has no extension; the export adds one, which is why lista.txt is read back
    // below. Its lines end in CRLF, unlike those of the category files.
    const QString exported = program.dir.path() + QStringLiteral("/lista");
    program.window().ports().queueFile(exported);
    program.window().action(MainWindow::Command::ExportNames)->trigger();
    QCOMPARE(program.dir.readFile(QStringLiteral("lista.txt")), QByteArray("Mapa Europy\r\n"));

    program.window().ports().queueAnswer(true);
    program.window().action(MainWindow::Command::DeleteCategory)->trigger();
    QVERIFY(!QFile::exists(program.dir.categoryFile(QStringLiteral("Zbiory"))));
    // Only Inne remains, and the item list is emptied along with the deleted category.
    QCOMPARE(program.session().categoryList().count(), 1);
    QCOMPARE(program.items(), QStringList());
}

// While the dialog the click opens is up, types into its name box and then its description boxes
// and presses its command button.
static void fillAndCommit(const QStringList &texts)
{
    // Call this before the click that opens the dialog: the click does not return until the dialog
    // closes, and the timer fires in the dialog's own event loop. The texts are captured by value
    // because this function has returned by then.
    QTimer::singleShot(0, [texts] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        // Text 0 goes to nameBox, text 1 to descriptionBox1, and so on. Boxes beyond the given
        // texts keep what they hold, so a change given just a name leaves the descriptions as they
        // were.
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const QString field =
                i == 0 ? QStringLiteral("nameBox") : QStringLiteral("descriptionBox%1").arg(i);
            auto *edit = dialog->findChild<QLineEdit *>(field);
            QVERIFY(edit);
            edit->setText(texts[i]);
        }
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("commandButton")), Qt::LeftButton);
    });
}

void TestWiring::everyButtonOpensItsDialog()
{
    WiredProgram program;
    program.openCategory(QStringLiteral("Inne"));

    fillAndCommit({QStringLiteral("Łódka"), QStringLiteral("opis")});
    QTest::mouseClick(program.window().findChild<QPushButton *>(QStringLiteral("addItemButton")),
                      Qt::LeftButton);
    // The literal is split because a hex escape takes in every hex digit that follows: unsplit,
    // the d of "dka" would become part of \xF3. The three descriptions not typed in are stored as
    // single spaces.
    QCOMPARE(program.dir.readCategory(QStringLiteral("Inne")), kwBytes("\xA3\xF3"
                                                                       "dka|0\nopis| \n | \n"));

    // The change works on the current item, so the new entry has to be clicked first.
    program.click(program.window().itemListView(), 0);
    fillAndCommit({QStringLiteral("Łódź")});
    program.window().action(MainWindow::Command::ChangeItem)->trigger();
    // Just the name differs from the bytes above: "opis" survives because the dialog opened with
    // the old texts and only its name box was overwritten.
    QCOMPARE(program.dir.readCategory(QStringLiteral("Inne")), kwBytes("\xA3\xF3"
                                                                       "d\x9F|0\nopis| \n | \n"));
    QCOMPARE(program.items(), QStringList({"-Łódź"}));

    fillAndCommit({QStringLiteral("Nowa")});
    QTest::mouseClick(program.window().findChild<QPushButton *>(QStringLiteral("addCategoryButton")),
                      Qt::LeftButton);
    QCOMPARE(program.dir.readCategory(QStringLiteral("Nowa")), QByteArray());
    // The two starting categories plus Nowa.
    QCOMPARE(program.session().categoryList().count(), 3);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestWiring::theCategoryMenusLastEntryImportsACsvFile()
{
    WiredProgram program;
    // The CSV is UTF-8, where \xC5\x81 is Ł and \xC3\xB3 is ó. The category file checked below
    // holds the same name in Windows-1250 as \xA3\xF3, and "tak" in the second column has become a
    // tick of -1.
    program.dir.writeFile(QStringLiteral("arkusze/Lista.csv"), "Nazwa;Zaznaczona\n\xC5\x81\xC3\xB3"
                                                               "dka;tak\n");
    program.window().ports().queueFile(program.dir.path() + QStringLiteral("/arkusze/Lista.csv"));
    QString proposed;
    // Capturing by reference is sound here, since trigger() below returns only after the dialog
    // has closed. The proposed name is read before the command button is pressed.
    QTimer::singleShot(0, [&proposed] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        proposed = dialog->findChild<QLineEdit *>(QStringLiteral("nameBox"))->text();
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("commandButton")), Qt::LeftButton);
    });
    // Taken by position, then checked by text, so the test fails if another entry is added after
    // this one.
    QAction *last =
        program.window().findChild<QMenu *>(QStringLiteral("categoryMenu"))->actions().constLast();
    QCOMPARE(last->text(), QStringLiteral("Importuj z pliku CSV…"));
    last->trigger();

    // The dialog proposes the file's name without folder or extension: arkusze/Lista.csv gives
    // "Lista".
    QCOMPARE(proposed, QStringLiteral("Lista"));
    QCOMPARE(program.dir.readCategory(QStringLiteral("Lista")), kwBytes("\xA3\xF3"
                                                                        "dka|-1\n | \n | \n"));
    QCOMPARE(program.session().categoryList().count(), 3);
    QList<WidgetPorts::Shown> shown = program.window().ports().shown();
    // One box to choose the file and one message at the end; a warning or a second message would
    // raise the count.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].kind, WidgetPorts::Kind::OpenFile);
    QCOMPARE(shown[0].text, QStringLiteral("Plik CSV|*.csv|Wszystkie pliki|*"));
    QCOMPARE(shown[1].text, QStringLiteral("Zaimportowano 1 pozycję do kategorii \"Lista\"."));
    QVERIFY(!QApplication::activeModalWidget());
}

void TestWiring::searchButtonLowersTheBoxBeforeSearching()
{
    // A real message box holds the search at the moment it reports, which lets the test read the
    // search box at that point. Looking after the click alone could not tell whether the text was
    // lowered before or after the search.
    WiredProgram program(StartedProgram::Boxes::Real);
    program.openCategory(QStringLiteral("Zbiory"));
    QLineEdit *box = program.window().searchBox();
    box->setText(QStringLiteral("ŻADNA"));
    QString boxUnderMessage;
    QString message;
    // Scheduled before the click, which blocks until the message is closed. Clicking OK at the end
    // is what lets the click return, so the captured locals are still alive here.
    QTimer::singleShot(0, [&] {
        auto *shown = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(shown);
        boxUnderMessage = box->text();
        message = shown->text();
        shown->button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(program.window().findChild<QPushButton *>(QStringLiteral("searchButton")),
                      Qt::LeftButton);
    QCOMPARE(message, QStringLiteral("Szukanie zakończone !"));
    QCOMPARE(boxUnderMessage, QStringLiteral("żadna"));
    QCOMPARE(box->text(), QStringLiteral("żadna"));
}

void TestWiring::copiesOnlyOnLeftDoubleClicks_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QString>("clipboard");
    // Label 1 holds the second description, "strony 1-40". The other buttons must leave the
    // clipboard at the "before" put there by the test.
    QTest::newRow("left") << Qt::LeftButton << "strony 1-40";
    QTest::newRow("right") << Qt::RightButton << "before";
    QTest::newRow("middle") << Qt::MiddleButton << "before";
}

void TestWiring::copiesOnlyOnLeftDoubleClicks()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QString, clipboard);
    WiredProgram program;
    program.openCategory(QStringLiteral("Zbiory"));
    program.click(program.window().itemListView(), 0);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::mouseDClick(program.window().descriptionLabel(1), button);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

void TestWiring::noEntryIsSelectedWithoutACurrentItem_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("after a delete") << "delete" << QStringList{"-Mapa Europy"};
    // The new item appears in name order, so Lampa lands between Kolekcja and Mapa.
    QTest::newRow("after an add") << "add" << QStringList{"+Kolekcja znaczków", "-Lampa", "-Mapa Europy"};
    QTest::newRow("after a load") << "load" << QStringList{"+Kolekcja znaczków", "-Mapa Europy"};
    // Both names contain "a", so this search lists the same entries as before. Any lost selection
    // then comes from the search itself and not from the entry having disappeared.
    QTest::newRow("after a search") << "search" << QStringList{"+Kolekcja znaczków", "-Mapa Europy"};
}

// The entry last clicked is current and selected; the command leaves no item current, and then no
// entry may look selected either.
void TestWiring::noEntryIsSelectedWithoutACurrentItem()
{
    QFETCH(QString, command);
    QFETCH(QStringList, items);
    WiredProgram program;
    program.openCategory(QStringLiteral("Zbiory"));
    FlatListView *view = program.window().itemListView();
    program.click(view, 0);
    // Establishes the starting state; without it the checks below would also pass if the click had
    // selected nothing.
    QVERIFY(view->selectionModel()->isSelected(program.presenter().itemList().index(0)));

    if (command == u"delete") {
        program.window().ports().queueAnswer(true);
        QTest::mouseClick(program.window().findChild<QPushButton *>(QStringLiteral("deleteItemButton")),
                          Qt::LeftButton);
    } else if (command == u"add") {
        fillAndCommit({QStringLiteral("Lampa")});
        program.window().action(MainWindow::Command::AddItem)->trigger();
    } else if (command == u"load") {
        program.openCategory(QStringLiteral("Zbiory"));
    } else {
        program.window().searchBox()->setText(QStringLiteral("a"));
        QTest::mouseClick(program.window().findChild<QPushButton *>(QStringLiteral("searchButton")),
                          Qt::LeftButton);
    }

    QCOMPARE(program.items(), items);
    // The session's current item, the view's selection and the view's current index are three
    // separate states, and all must be cleared together. If one lagged behind, the list could
    // point at an item that the commands do not act on.
    QVERIFY(program.session().currentItem().isEmpty());
    QVERIFY(!view->selectionModel()->hasSelection());
    QVERIFY(!view->currentIndex().isValid());
    // "Usuń" asks for an entry while none looks chosen.
    program.window().ports().startScript();
    QTest::mouseClick(program.window().findChild<QPushButton *>(QStringLiteral("deleteItemButton")),
                      Qt::LeftButton);
    QCOMPARE(program.window().ports().shown().constLast().text,
             QStringLiteral("Zaznacz pozycję do usunięcia !"));
    QVERIFY(!view->selectionModel()->hasSelection());
}

// A category chosen, an item chosen and deleted through the item menu, all from the keyboard.
void TestWiring::keyboardAloneDeletesAnItem()
{
    WiredProgram program;
    MainWindow &window = program.window();
    window.activateWindow();
    // Qt reports a focus widget only while one of its windows is active, so the keys and focus
    // checks below need this wait.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.categoryListView()->setFocus(Qt::TabFocusReason);
    // Zbiory is the second entry, after Inne, and two presses reach it.
    QTest::keyClick(window.categoryListView(), Qt::Key_Down);
    QTest::keyClick(window.categoryListView(), Qt::Key_Down);
    QCOMPARE(program.session().currentCategory(), QStringLiteral("Zbiory"));
    // The desktop gives the main window back its activation once the wait window is gone.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), window.categoryListView());

    // Shift+Tab four times walks from the category list to the item list. The key goes to
    // whichever control has the focus at each step, so a change to the tab order between the two
    // lists means adjusting this count.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), window.itemListView());
    QTest::keyClick(window.itemListView(), Qt::Key_Down);
    QCOMPARE(program.session().currentItem(), QByteArray("Kolekcja znaczk\xF3w"));
    QCOMPARE(window.descriptionLabel(0)->text(), QStringLiteral("album niebieski"));

    // Shift+F10 is the keyboard's way of asking for a context menu.
    QTest::keyClick(window.itemListView(), Qt::Key_F10, Qt::ShiftModifier);
    auto *menu = window.findChild<QMenu *>(QStringLiteral("itemMenu"));
    QVERIFY(menu->isVisible());
    // Three presses reach the delete entry from a menu with nothing active; inserting an entry
    // above it changes the count, which the comparison below catches.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    QCOMPARE(menu->activeAction(), window.action(MainWindow::Command::DeleteItem));
    window.ports().queueAnswer(true);
    QTest::keyClick(menu, Qt::Key_Return);
    QCOMPARE(program.dir.readCategory(QStringLiteral("Zbiory")), kwBytes("Mapa Europy|0\n | \n | \n"));
    QCOMPARE(program.items(), QStringList({"-Mapa Europy"}));
}

// The name a screen reader hears for every control that shows a text, in every window.
void TestWiring::everyShownTextIsItsControlsAccessibleName()
{
    WiredProgram program;
    QList<QWidget *> all{&program.windows->mainWindow,
                         &program.windows->addCategoryDialog,
                         &program.windows->addItemDialog,
                         &program.windows->changeItemDialog,
                         &program.windows->waitWindow,
                         &program.windows->exportDialog,
                         &program.windows->renameCategoryDialog,
                         &program.windows->importDialog,
                         &program.windows->collectionSearchDialog,
                         &program.windows->tableWindow};
    int named = 0;
    for (QWidget *window : all) {
        // The search goes through all levels of children, so controls inside group boxes and
        // panels are covered too. Controls of other kinds, such as edit fields, are skipped here
        // and have their own test.
        for (QWidget *control : window->findChildren<QWidget *>()) {
            QString shown;
            if (auto *label = qobject_cast<QLabel *>(control))
                shown = label->text();
            else if (auto *button = qobject_cast<QAbstractButton *>(control))
                shown = button->text();
            else if (auto *group = qobject_cast<QGroupBox *>(control))
                shown = group->title();
            else if (auto *bar = qobject_cast<TitleBar *>(control))
                shown = bar->caption();
            else
                continue;
            // Those named apart, for a sign or a caption that stands twice, or as readouts, are
            // heard as the main window's tests say.
            if (shown.isEmpty() ||
                (!control->accessibleName().isEmpty() && control->accessibleName() != shown))
                continue;
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
            QVERIFY(accessible);
            QCOMPARE(accessible->text(QAccessible::Name), shown);
            ++named;
        }
    }
    // Every window has some text of its own.
    QVERIFY(named > 8 * 2);
}

// What a screen reader says for each edit field of every window: never two alike in one window.
void TestWiring::everyFieldIsNamedForWhatItHolds()
{
    WiredProgram program;
    ProgramWindows &w = *program.windows;
    // Three names here and two for each of the four descriptions make eleven fields.
    QStringList exportFields{"Znak dzielący przed zaznaczeniem", "Opis zaznaczenia", "Zanegowany opis"};
    for (int n = 1; n <= 4; ++n)
        exportFields << u"Znak dzielący przed opisem %1"_qs.arg(n) << u"Znak dzielący po opisie %1"_qs.arg(n);
    const QStringList itemFields{"Nazwa pozycji", "Opis 1", "Opis 2", "Opis 3", "Opis 4"};
    const QList<std::pair<QWidget *, QStringList>> windows{{&w.mainWindow, {"Szukaj"}},
                                                           {&w.addCategoryDialog, {"Nazwa kategorii"}},
                                                           {&w.renameCategoryDialog, {"Nazwa kategorii"}},
                                                           {&w.importDialog, {"Nazwa kategorii"}},
                                                           {&w.addItemDialog, itemFields},
                                                           {&w.changeItemDialog, itemFields},
                                                           {&w.exportDialog, exportFields},
                                                           {&w.tableWindow, {"Filtr"}},
                                                           {&w.waitWindow, {}}};
    for (const auto &[window, fields] : windows) {
        QStringList names;
        for (QLineEdit *field : window->findChildren<QLineEdit *>()) {
            // The search for children also descends into windows parented to this one, so fields
            // whose own top-level window is different are left out.
            if (field->window() == window)
                names.append(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name));
        }
        // Sorting both sides makes the order of creation irrelevant, yet duplicates still count:
        // two fields with the same name would not match a list that has it once.
        names.sort();
        QStringList expected = fields;
        expected.sort();
        QCOMPARE(names, expected);
    }
}

// Whatever the load meets, the category being opened is the one highlighted: while the wait window
// is up, after the load reported an error, and after a drag from one entry to another.
void TestWiring::theOpenedCategoryIsHighlightedThroughItsLoad()
{
    WiredProgram program;
    // "nie wiem" stands where the tick belongs, which makes the load report an error. The file is
    // written after the program has started, so the list has to be reloaded to show it.
    program.dir.writeCategory(QStringLiteral("Zła"), kwBytes("Pozycja|nie wiem\n | \n | \n"));
    reloadCategoryList(program.session());
    FlatListView *categories = program.window().categoryListView();
    QList<QStringList> whileLoading;
    // Adds one entry per showing of the wait window, so the list records both how many loads
    // showed it and what was highlighted each time.
    OnShow onShow(&program.windows->waitWindow, [&] { whileLoading.append(highlighted(categories)); });

    program.openCategory(QStringLiteral("Zbiory"));
    program.openCategory(QStringLiteral("Zła"));
    QCOMPARE(whileLoading, (QList<QStringList>{{"Zbiory"}, {"Zła"}}));
    QCOMPARE(program.window().ports().shown().constLast().kind, WidgetPorts::Kind::Error);
    QCOMPARE(highlighted(categories), QStringList{"Zła"});
    QCOMPARE(program.session().currentCategory(), QStringLiteral("Zła"));

    QWidget *viewport = categories->viewport();
    const QPoint inne = categories->visualRect(program.session().categoryList().index(0)).center();
    const QPoint zbiory = categories->visualRect(program.session().categoryList().index(1)).center();
    // The press on Inne already opens it. Dragging on to Zbiory and releasing there must neither
    // open Zbiory nor move the highlight to it.
    QTest::mousePress(viewport, Qt::LeftButton, {}, inne);
    // Built by hand so that the move carries the left button as held, which is what makes it a
    // drag rather than a hover.
    QMouseEvent drag(QEvent::MouseMove, zbiory, viewport->mapToGlobal(zbiory), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &drag);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, zbiory);
    QCOMPARE(whileLoading.constLast(), QStringList{"Inne"});
    QCOMPARE(highlighted(categories), QStringList{"Inne"});
    QCOMPARE(program.session().currentCategory(), QStringLiteral("Inne"));
}

// Activation moves from the main window to a dialog and back; each title bar shows it on screen.
void TestWiring::theTitleBarsFollowWhichWindowIsActive()
{
    WiredProgram program;
    program.openCategory(QStringLiteral("Zbiory"));
    // The brightest pixel of the caption, as the window last painted it.
    const auto caption = [](QWidget &window) {
        // Grabs the pixels from the screen instead of rendering the window anew, so a title bar
        // that was never repainted after an activation change is caught.
        const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
        // A strip 80 pixels wide around the middle of the bar, with 2 pixels left off at the top
        // and bottom.
        const QRect bar(window.width() / 2 - 40, 2, 80, TitleBar::Height - 4);
        int brightest = 0;
        for (int y = bar.top(); y <= bar.bottom(); ++y)
            for (int x = bar.left(); x <= bar.right(); ++x)
                brightest = std::max(brightest, QColor(shown.pixel(x, y)).red());
        return brightest;
    };
    // White while active; 162, 154, 130 while not.
    const auto active = [&](QWidget &window) { return caption(window) > 200; };
    // Red alone is compared, so 162 is the top value for inactive text. The lower bound of 100
    // rules out a strip where no caption was painted, and the gap up to 200 keeps the two states
    // apart.
    const auto inactive = [&](QWidget &window) { return caption(window) > 100 && caption(window) <= 162; };
    MainWindow &main = program.window();
    main.activateWindow();
    QTRY_VERIFY(active(main));

    bool dialogActive = false;
    bool mainInactive = false;
    // The flags are captured by reference and checked after trigger() returns, when the dialog is
    // gone. The waits keep events running while the desktop hands over activation and the bars
    // repaint.
    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        dialogActive = QTest::qWaitFor([&] { return active(*dialog); });
        mainInactive = QTest::qWaitFor([&] { return inactive(main); });
        // Escape ends the dialog's event loop even when a wait has timed out, so trigger() returns
        // and the failure is reported by the checks below.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    main.action(MainWindow::Command::AddItem)->trigger();
    QVERIFY(dialogActive);
    QVERIFY(mainInactive);
    QTRY_VERIFY(active(main));
}

KWIB_TEST_MAIN(TestWiring)
#include "test_wiring.moc"
