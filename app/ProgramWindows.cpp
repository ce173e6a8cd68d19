#include "app/ProgramWindows.h"

#include "app/CategoryFileArgument.h"
#include "browse/ItemDetails.h"
#include "categories/CategoryCommands.h"
#include "core/Guarded.h"
#include "core/ReloadCategoryList.h"
#include "disk/FileSystem.h"
#include "export/ExportNames.h"
#include "format/FileNames.h"
#include "items/DeleteItem.h"
#include "search/LowerCase.h"
#include "search/Search.h"

#include <QAction>
#include <QLineEdit>

ProgramWindows::ShownIfAsked::ShownIfAsked(QWidget &window, MainWindowShown shown)
{
    if (shown == MainWindowShown::AtOnce)
        window.show();
}

ProgramWindows::ProgramWindows(MainWindowShown shown) : m_shownIfAsked(mainWindow, shown)
{
    connectBrowsing();
    connectSearch();
    connectCommands();
}

void ProgramWindows::connectBrowsing()
{
    MainState &state = mainWindow.state();
    Ports &ports = mainWindow.ports();
    QObject::connect(&mainWindow, &MainWindow::categoryChosen, &waitWindow, &WaitWindow::start);
    QObject::connect(&mainWindow, &MainWindow::itemChosen, &mainWindow,
                     [&state, &ports](int row) { showItemDetails(state, ports, row); });
    QObject::connect(&mainWindow, &MainWindow::itemNameCopyRequested, &mainWindow,
                     [&state, &ports] { copyCurrentItem(state, ports); });
    QObject::connect(&mainWindow, &MainWindow::descriptionCopyRequested, &mainWindow,
                     [&state, &ports](int index) { copyLabel(state, ports, index); });
}

void ProgramWindows::connectSearch()
{
    MainState &state = mainWindow.state();
    Ports &ports = mainWindow.ports();
    QLineEdit *box = mainWindow.searchBox();
    QObject::connect(&mainWindow, &MainWindow::searchClicked, &mainWindow, [&state, &ports, box] {
        QString text = box->text();
        // The box shows the lowered text before the search runs, under any message it shows too.
        box->setText(LowerCase::lowered(text));
        searchIgnoringCase(state, ports, text);
    });
    QObject::connect(&mainWindow, &MainWindow::searchEnterPressed, &mainWindow,
                     [&state, &ports, box] { searchMatchingCase(state, ports, box->text()); });
}

void ProgramWindows::connectCommands()
{
    MainState &state = mainWindow.state();
    Ports &ports = mainWindow.ports();
    const auto on = [this](MainWindow::Command command, auto &&run) {
        QObject::connect(mainWindow.action(command), &QAction::triggered, &mainWindow, run);
    };
    on(MainWindow::Command::AddItem, [this] { addItemDialog.start(); });
    on(MainWindow::Command::ChangeItem, [this] { changeItemDialog.start(); });
    on(MainWindow::Command::DeleteItem, [&state, &ports] { deleteItem(state, ports); });
    on(MainWindow::Command::ExportNames, [&state, &ports] { exportItemNames(state, ports); });
    on(MainWindow::Command::ExportFormatted, [this] { exportDialog.start(); });
    on(MainWindow::Command::AddCategory, [this] { addCategoryDialog.start(); });
    on(MainWindow::Command::RenameCategory, [this] { renameCategoryDialog.start(); });
    on(MainWindow::Command::DeleteCategory, [&state, &ports] { deleteCategory(state, ports); });
    on(MainWindow::Command::ImportCategory, [this] { importDialog.start(); });
    on(MainWindow::Command::SearchAllCategories, [this] { searchAllCategories(); });
}

void ProgramWindows::openCategoryFileAt(const QByteArray &path)
{
    MainState &state = mainWindow.state();
    const std::optional<QByteArray> file = categoryFileIn(state.startDir, path);
    if (!file) {
        mainWindow.ports().information(
            QStringLiteral("Kategoria \"%1\" jest w innym katalogu niż otwarte kategorie: %2")
                .arg(FileNames::categoryName(FileSystem::fileNameOf(path)), FileNames::shown(path)));
        return;
    }
    // A file made since the list was read is there to open all the same.
    if (state.categoryList.indexOf(*file) < 0)
        guarded(mainWindow.ports(), [&state] { reloadCategoryList(state); });
    mainWindow.chooseCategoryFile(*file);
}

void ProgramWindows::searchAllCategories()
{
    const std::optional<CollectionHit> chosen = collectionSearchDialog.choose();
    if (!chosen)
        return;
    // A file gone since the search leaves the item list showing the category before.
    if (mainWindow.chooseCategoryFile(chosen->categoryFile) && mainWindow.state().categoryFileExists())
        mainWindow.chooseItemNamed(chosen->itemName);
}
