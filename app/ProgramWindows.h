#pragma once

#include "app/MainWindow.h"
#include "browse/WaitWindow.h"
#include "categories/AddCategoryDialog.h"
#include "categories/CsvImportDialog.h"
#include "categories/ImportDialog.h"
#include "categories/RenameCategoryDialog.h"
#include "export/ExportDialog.h"
#include "items/AddItemDialog.h"
#include "items/ChangeItemDialog.h"
#include "search/CollectionSearchDialog.h"
#include "table/TableWindow.h"

// The program's windows, created in this order at start and kept until it ends. The main
// window comes first; each dialog is the parent-owned child of it, so it is centred on it. Creating
// them also connects every button, menu entry and list of the main window to its command.
class ProgramWindows
{
public:
    // The program shows its main window as soon as it is made: its first showing needs none of the
    // other seven, which are made right after, before any event is handled.
    enum class MainWindowShown { AtOnce, Later };

    explicit ProgramWindows(MainWindowShown shown = MainWindowShown::Later);
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;

    // Opens the category whose file is at path, as a file manager asks this copy to: as a click on
    // it does when the file is in this copy's category directory; else the person is told.
    void openCategoryFileAt(const QByteArray &path);

    MainWindow mainWindow;

private:
    struct ShownIfAsked {
        ShownIfAsked(QWidget &window, MainWindowShown shown);
    } m_shownIfAsked;

public:
    AddCategoryDialog addCategoryDialog{&mainWindow, mainWindow.session(), mainWindow.presenter(),
                                        mainWindow.ports()};
    AddItemDialog addItemDialog{&mainWindow, mainWindow.session(), mainWindow.presenter(),
                                mainWindow.ports()};
    ChangeItemDialog changeItemDialog{&mainWindow, mainWindow.session(), mainWindow.presenter(),
                                      mainWindow.ports()};
    WaitWindow waitWindow{&mainWindow, mainWindow.session(), mainWindow.presenter(), mainWindow.ports()};
    ExportDialog exportDialog{&mainWindow, mainWindow.session(), mainWindow.ports()};
    RenameCategoryDialog renameCategoryDialog{&mainWindow, mainWindow.session(), mainWindow.ports()};
    ImportDialog importDialog{&mainWindow, mainWindow.session(), mainWindow.ports()};
    CollectionSearchDialog collectionSearchDialog{&mainWindow, mainWindow.session(), mainWindow.ports()};
    CsvImportDialog csvImportDialog{&mainWindow, mainWindow.session(), mainWindow.ports()};
    TableWindow tableWindow{&mainWindow, mainWindow.session(), mainWindow.ports()};

private:
    void connectBrowsing();
    void connectSearch();
    void connectCommands();
    // The window that searches every category; the result chosen there is opened in the main window.
    void searchAllCategories();
    // The table's window follows what the commands did to its category, which they never know of.
    void connectTable();
    template <typename Run> void thenFollowTable(MainWindow::Command command, Run run);
    // A row chosen in the table: its category opened in the main window where it is not open, and
    // its item made current there.
    void chooseTableItem(const QByteArray &categoryFile, const QByteArray &itemName);
    // Opens the category in that file as a click on it does, reading the category list again first
    // when the file is new to it; false when the list does not hold it even then.
    bool openListedOrNew(const QByteArray &categoryFile);
};
