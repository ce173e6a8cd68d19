/*
 * Reads windows and list entries through QAccessible, the layer Qt offers to screen readers, and
 * checks their roles, names, ticks and descriptions. Each test starts the program on category
 * contents given as bytes, acts on it with clicks, keys or calls to the presenter, and queries the
 * accessible objects afterwards. The last test watches instead where activation and keyboard focus
 * are while items load, which needs a platform that does not activate every window it shows.
 */
#include "format/Cp1250.h"
#include "StartedProgram.h"
#include "TestMain.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

namespace
{

// Three records of three lines each: a name with its tick value, then two lines of two
// descriptions. The -1 makes Album ticked and the 0 leaves the others unticked. A lone space
// stands for an empty description, and \xB3 is ł in Windows-1250.
const QByteArray readerRecords = kwBytes("Album|-1\nniebieski|strony 1-40\n |do uzupe\xB3nienia\n"
                                   "Mapa|0\nEuropa|1990\nskala 1:5000000|w tubie\n"
                                   "Znaczek|0\n | \n | \n");

// Takes the row as the child number, which fits a list of one column without headers. Callers use
// the result without a null check, so the row has to exist.
QAccessibleInterface *entry(FlatListView *view, int row)
{
    return QAccessible::queryAccessibleInterface(view)->child(row);
}

} // namespace

class TestScreenReader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyWindowIsAFrameOrADialog();
    void everyItemEntryIsCheckable();
    void arrowingThroughItemsReadsTheirDescriptions();
    void aQuickLoadLeavesTheKeyboardWithTheMainWindow();
};

void TestScreenReader::everyWindowIsAFrameOrADialog()
{
    StartedProgram program({{QStringLiteral("Zbiory"), readerRecords}});
    ProgramWindows &w = *program.windows;
    QCOMPARE(QAccessible::queryAccessibleInterface(&w.mainWindow)->role(), QAccessible::Window);
    QCOMPARE(QAccessible::queryAccessibleInterface(&w.mainWindow)->text(QAccessible::Name),
             QStringLiteral("Kwib 2"));
    // The wait window and the table window must present themselves as dialogs too. None of these
    // windows needs to be shown first, and each one's spoken name has to equal its title.
    for (QWidget *dialog : std::initializer_list<QWidget *>{
             &w.addCategoryDialog, &w.addItemDialog, &w.changeItemDialog, &w.waitWindow, &w.exportDialog,
             &w.renameCategoryDialog, &w.importDialog, &w.collectionSearchDialog, &w.tableWindow}) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(dialog);
        QCOMPARE(accessible->role(), QAccessible::Dialog);
        QCOMPARE(accessible->text(QAccessible::Name), dialog->windowTitle());
    }
}

void TestScreenReader::everyItemEntryIsCheckable()
{
    StartedProgram program({{QStringLiteral("Zbiory"), readerRecords}});
    program.click(program.window().categoryListView(), 0);
    FlatListView *items = program.window().itemListView();
    QCOMPARE(program.presenter().itemList().count(), 3);
    for (int row = 0; row < 3; ++row) {
        const QAccessible::State state = entry(items, row)->state();
        QVERIFY2(state.checkable, qPrintable(entry(items, row)->text(QAccessible::Name)));
        QCOMPARE(bool(state.checked), row == 0);
    }
    // Ticking a box in the list shows at once to the screen reader too.
    program.presenter().viewedItemList().setChecked(2, true);
    // The tick was set through the presenter and not by a click, and the entry is queried again so
    // that the answer is the current one.
    QVERIFY(entry(items, 2)->state().checked);
}

void TestScreenReader::arrowingThroughItemsReadsTheirDescriptions()
{
    StartedProgram program({{QStringLiteral("Zbiory"), readerRecords}});
    program.click(program.window().categoryListView(), 0);
    FlatListView *items = program.window().itemListView();
    items->setFocus();

    // No item is current yet, so the first Down chooses row 0. Album's third description is blank
    // and is skipped, leaving three parts joined by "; " with no gap between separators.
    QTest::keyClick(items, Qt::Key_Down);
    QCOMPARE(entry(items, 0)->text(QAccessible::Description),
             QStringLiteral("niebieski; strony 1-40; do uzupełnienia"));
    QTest::keyClick(items, Qt::Key_Down);
    QCOMPARE(entry(items, 1)->text(QAccessible::Description),
             QStringLiteral("Europa; 1990; skala 1:5000000; w tubie"));
    // Only the chosen entry's descriptions have been read.
    QCOMPARE(entry(items, 0)->text(QAccessible::Description), QString());
    // An item whose descriptions are all empty has nothing more to say.
    QTest::keyClick(items, Qt::Key_Down);
    QCOMPARE(entry(items, 2)->text(QAccessible::Description), QString());
}

// The screen reader follows the active window and the keyboard: a wait window that takes them, even
// for a moment, is announced, and so is the main window when it gets them back.
void TestScreenReader::aQuickLoadLeavesTheKeyboardWithTheMainWindow()
{
    if (QGuiApplication::platformName() == u"offscreen")
        QSKIP("the offscreen platform makes every window it shows the active one; run on X11");
    StartedProgram program({{QStringLiteral("Filmy"), readerRecords}, {QStringLiteral("Zbiory"), readerRecords}});
    MainWindow &window = program.window();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    FlatListView *categories = window.categoryListView();
    categories->setFocus();
    // Where the keyboard is while each category loads.
    QList<QWidget *> activeWindows;
    QList<QWidget *> focused;
    // The handler runs inside the model's reset, while a category is being loaded, and so catches
    // a window that takes the keyboard only briefly. Checking after the key press alone would miss
    // it.
    QObject::connect(&program.presenter().itemList(), &QAbstractItemModel::modelReset, &window, [&] {
        activeWindows.append(QApplication::activeWindow());
        focused.append(QApplication::focusWidget());
    });

    // The first Down loads Filmy and the second loads Zbiory.
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(categories, Qt::Key_Down);
    QCOMPARE(program.session().currentCategory(), QStringLiteral("Zbiory"));
    QCOMPARE(program.presenter().itemList().count(), 3);
    // Without this check the two comparisons below would pass on empty lists if no reset had been
    // seen. The number of resets is left open: the expected lists are built to the recorded
    // length, with the same widget in every place.
    QVERIFY(!activeWindows.isEmpty());
    QCOMPARE(activeWindows, QList<QWidget *>(activeWindows.size(), &window));
    QCOMPARE(focused, QList<QWidget *>(focused.size(), categories));
    QCOMPARE(QApplication::activeWindow(), &window);
    QCOMPARE(QApplication::focusWidget(), categories);
}

KWIB_TEST_MAIN(TestScreenReader)
#include "test_screen_reader.moc"
