/*
 * Builds the program's windows and turns what the person does in the main window and the table
 * window into calls on the dialogs and command functions. The constructor makes the connections
 * once, and from then on control arrives through Qt signals. The handlers share the main window's
 * session, presenter and ports, so a category opened by one is what the next works on. Opening a
 * category by path, from a search result or from a table row ends in the main window's own
 * choosing of a category, followed by the item where one was named.
 */
#include "app/ProgramWindows.h"

#include "app/CategoryFileArgument.h"
#include "browse/ItemDetails.h"
#include "categories/CategoryCommands.h"
#include "core/Guarded.h"
#include "core/ReloadCategoryList.h"
#include "disk/FileSystem.h"
#include "export/ExportNames.h"
#include "format/FileNames.h"
#include "format/LowerCase.h"
#include "items/DeleteItem.h"
#include "search/Search.h"

#include <QAction>
#include <QLineEdit>

// Runs as a member initializer between mainWindow and the dialogs, because m_shownIfAsked is
// declared between them. Moving that member in the class would change what is already built when
// the window first shows.
ProgramWindows::ShownIfAsked::ShownIfAsked(QWidget &window, MainWindowShown shown)
{
    if (shown == MainWindowShown::AtOnce)
        window.show();
}

// Every window is built before this body runs, so the connections can take their addresses.
// Members die in reverse order, so the dialogs leave their parent before mainWindow goes and it
// does not delete them a second time.
ProgramWindows::ProgramWindows(MainWindowShown shown) : m_shownIfAsked(mainWindow, shown)
{
    connectBrowsing();
    connectSearch();
    connectCommands();
    connectTable();
}

void ProgramWindows::connectBrowsing()
{
    // The lambdas keep these references as long as their connections last, so the objects must
    // live until mainWindow, the context object, is destroyed.
    Session &session = mainWindow.session();
    ItemListPresenter &presenter = mainWindow.presenter();
    Ports &ports = mainWindow.ports();
    QObject::connect(&mainWindow, &MainWindow::categoryChosen, &waitWindow, &WaitWindow::start);
    QObject::connect(
        &mainWindow, &MainWindow::itemChosen, &mainWindow,
        [&session, &presenter, &ports](int row) { showItemDetails(session, presenter, ports, row); });
    QObject::connect(&mainWindow, &MainWindow::itemNameCopyRequested, &mainWindow,
                     [&session, &ports] { copyCurrentItem(session, ports); });
    QObject::connect(&mainWindow, &MainWindow::descriptionCopyRequested, &mainWindow,
                     [&presenter, &ports](int index) { copyLabel(presenter, ports, index); });
}

void ProgramWindows::connectSearch()
{
    Session &session = mainWindow.session();
    ItemListPresenter &presenter = mainWindow.presenter();
    Ports &ports = mainWindow.ports();
    QLineEdit *box = mainWindow.searchBox();
    const auto searchByButton = [&session, &presenter, &ports, box] {
        QString text = box->text();
        // The box shows the lowered text before the search runs, under any message it shows too.
        box->setText(LowerCase::lowered(text));
        searchIgnoringCase(session, presenter, ports, text);
    };
    QObject::connect(&mainWindow, &MainWindow::searchClicked, &mainWindow, searchByButton);
    // Enter passes the text as typed and leaves the box alone: "Ala" stays "Ala", where the button
    // would turn it into "ala".
    QObject::connect(
        &mainWindow, &MainWindow::searchEnterPressed, &mainWindow,
        [&session, &presenter, &ports, box] { searchMatchingCase(session, presenter, ports, box->text()); });
}

void ProgramWindows::connectCommands()
{
    Session &session = mainWindow.session();
    ItemListPresenter &presenter = mainWindow.presenter();
    Ports &ports = mainWindow.ports();
    const auto on = [this](MainWindow::Command command, auto &&run) {
        QObject::connect(mainWindow.action(command), &QAction::triggered, &mainWindow, run);
    };
    thenFollowTable(MainWindow::Command::AddItem, [this] { addItemDialog.start(); });
    thenFollowTable(MainWindow::Command::ChangeItem, [this] { changeItemDialog.start(); });
    thenFollowTable(MainWindow::Command::DeleteItem,
                    [&session, &presenter, &ports] { deleteItem(session, presenter, ports); });
    on(MainWindow::Command::ExportNames,
       [&session, &presenter, &ports] { exportItemNames(session, presenter, ports); });
    on(MainWindow::Command::ExportFormatted, [this] { exportDialog.start(); });
    on(MainWindow::Command::AddCategory, [this] { addCategoryDialog.start(); });
    on(MainWindow::Command::RenameCategory, [this, &session] {
        // A copy, since the dialog may change the session's file. After a cancelled rename both
        // names are equal and the table is not told.
        const QByteArray before = session.categoryFile();
        renameCategoryDialog.start();
        if (!session.categoryFile().isEmpty() && session.categoryFile() != before)
            tableWindow.followRename(before, session.categoryFile());
    });
    thenFollowTable(MainWindow::Command::DeleteCategory,
                    [&session, &presenter, &ports] { deleteCategory(session, presenter, ports); });
    on(MainWindow::Command::ImportCategory, [this] { importDialog.start(); });
    on(MainWindow::Command::SearchAllCategories, [this] { searchAllCategories(); });
    on(MainWindow::Command::ImportCsv, [this] { csvImportDialog.start(); });
    on(MainWindow::Command::ShowTable, [this] { tableWindow.start(); });
}

// The connection stores its own copy of run and calls it as const. followFile() comes after run()
// returns, even when the person cancelled, so run must have finished its change by then.
template <typename Run> void ProgramWindows::thenFollowTable(MainWindow::Command command, Run run)
{
    QObject::connect(mainWindow.action(command), &QAction::triggered, &mainWindow, [this, run] {
        run();
        tableWindow.followFile();
    });
}

void ProgramWindows::connectTable()
{
    QObject::connect(&tableWindow, &TableWindow::itemChosen, &mainWindow,
                     [this](const QByteArray &categoryFile, const QByteArray &itemName) {
                         chooseTableItem(categoryFile, itemName);
                     });
}

void ProgramWindows::openCategoryFileAt(const QByteArray &path)
{
    Session &session = mainWindow.session();
    const std::optional<QByteArray> file = categoryFileIn(session.startDir(), path);
    if (!file) {
        // One arg() call with both values fills the places in a single pass, so a category name
        // containing "%2" is shown unchanged.
        mainWindow.ports().information(
            QStringLiteral("Kategoria \"%1\" jest w innym katalogu niż otwarte kategorie: %2")
                .arg(FileNames::categoryName(FileSystem::fileNameOf(path)), FileNames::shown(path)));
        return;
    }
    openListedOrNew(*file);
}

// The list is read again at most once, and a listed file skips that. The answer comes from the
// main window's choice, not from the reading.
bool ProgramWindows::openListedOrNew(const QByteArray &categoryFile)
{
    Session &session = mainWindow.session();
    // A file made since the list was read is there to open all the same.
    if (session.categoryList().indexOf(categoryFile) < 0)
        guarded(mainWindow.ports(), [&session] { reloadCategoryList(session); });
    return mainWindow.chooseCategoryFile(categoryFile);
}

void ProgramWindows::searchAllCategories()
{
    // Empty when no result was chosen; the open category then stays as it is.
    const std::optional<CollectionHit> chosen = collectionSearchDialog.choose();
    if (!chosen)
        return;
    // A file gone since the search leaves the item list showing the category before.
    if (mainWindow.chooseCategoryFile(chosen->categoryFile) && mainWindow.session().existingCategoryPath())
        mainWindow.chooseItemNamed(chosen->itemName);
}

void ProgramWindows::chooseTableItem(const QByteArray &categoryFile, const QByteArray &itemName)
{
    mainWindow.comeForward({});
    Session &session = mainWindow.session();
    // A search may have left the item out of the list; then the category is opened whole again.
    const bool listed =
        session.categoryFile() == categoryFile && mainWindow.presenter().itemList().indexOf(itemName) >= 0;
    // The path is checked after the opening, as it depends on the session's current category. An
    // item of the same name in another open category does not count as listed: with A open, a row
    // from B still opens B first.
    if (!listed && (!openListedOrNew(categoryFile) || !session.existingCategoryPath()))
        return;
    mainWindow.chooseItemNamed(itemName);
}
