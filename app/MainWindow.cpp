/*
 * Builds the program's fixed-size, frameless main window and keeps its controls in step with the
 * session and the presenter. The constructor makes the actions first, because the menus and
 * buttons look them up, then the controls, and last the tab order, which needs the controls to
 * exist. What the user does leaves as triggered actions or emitted signals; results come back
 * through signals of the presenter and the session, which are turned into texts, highlights and
 * accessibility events. The category list is filled at the first show event, and after that F5 or
 * a change in the watched directory brings it up to date.
 */
#include "app/MainWindow.h"

#include "app/CategoryFolderWatch.h"
#include "app/InfoMenu.h"
#include "controls/Cp1250Validator.h"
#include "controls/DescriptionLabel.h"
#include "controls/FlatGauge.h"
#include "controls/FlatListView.h"
#include "controls/FlatLook.h"
#include "controls/Place.h"
#include "controls/ReadoutLabel.h"
#include "controls/TitleBar.h"
#include "controls/TitleBarButton.h"
#include "core/Guarded.h"
#include "core/ReloadCategoryList.h"
#include "disk/FileSystem.h"
#include "lists/ShownText.h"

#include <limits>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

namespace
{

// In the order of MainWindow::Command.
const struct {
    // The object name of the action, plain ASCII since it is read as Latin-1.
    const char *name;
    // The text shown in the menus, read as UTF-8 because of its Polish letters.
    const char *caption;
} commandActions[] = {
    {"addItemAction", "Dodaj nową pozycje"},
    {"changeItemAction", "Zmień zaznaczoną pozycje"},
    {"deleteItemAction", "Usuń zaznaczoną pozycje"},
    {"exportNamesAction", "Zapisz listę jako plik txt"},
    {"exportFormattedAction", "Zapisz kategorie (zaawansowane)"},
    {"addCategoryAction", "Dodaj nową kategorie"},
    {"renameCategoryAction", "Zmień nazwę zaznaczonej kategorii"},
    {"deleteCategoryAction", "Usuń zaznaczoną kategorię"},
    {"importCategoryAction", "Importuj kategorie"},
    {"searchAllAction", "Szukaj we wszystkich kategoriach…"},
    {"importCsvAction", "Importuj z pliku CSV…"},
    {"showTableAction", "Pokaż kategorię jako tabelę…"},
};

// The main window's own panel only: its dialogs are its children too.
QString mainWindowSheet()
{
    // The ids are object names, so a control or window renamed in the code silently loses its rule
    // here.
    return QStringLiteral(R"(
#mainWindow > #panel QGroupBox { border-color: black; }
#mainWindow > #panel #description1, #mainWindow > #panel #description2,
#mainWindow > #panel #description3, #mainWindow > #panel #description4 { color: white; }
#mainWindow > #panel #searchBox { border-color: black; }
)");
}

// A plain widget is a "filler" to a screen reader; the main window is the program's frame.
QAccessibleInterface *accessibleMainWindow(const QString &className, QObject *object)
{
    // Qt asks the factory about objects of other classes too, so the name is checked before the
    // cast. A null answer lets Qt go on to its other factories.
    if (className == QLatin1String("MainWindow") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

// The session takes the current directory as it is at this moment, so the program must have
// entered its start directory before the window is made.
MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_session(FileSystem::currentDirectory()),
      m_ports(this)
{
    // The static initialiser runs the lambda for the first window only, so the factory is
    // installed once in the process.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleMainWindow);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Kwib 2"));
    // The panel below is 382 high, which leaves 401 - 382 = 19 pixels; TitleBar::Height has to
    // match that for the panel to end at the window's lower edge.
    setFixedSize(563, 401);
    FlatLook::apply(this);
    // Only what differs from the other windows; the application carries the rest.
    setStyleSheet(mainWindowSheet());
    // Has to come before the build methods: they pass action(...) to menus and connections, and
    // until this call those pointers are null.
    createActions();

    buildTitleBar();
    auto *panel = place(new QFrame(this), QStringLiteral("panel"), {0, TitleBar::Height, 563, 382});
    buildItemSide(panel);
    buildCategorySide(panel);
    buildSearchGroup(panel);
    buildDescriptionGroup(panel);
    setTabOrderOfControls();

    connect(&m_presenter, &ItemListPresenter::countTextChanged, this, &MainWindow::showCountText);
    connect(&m_presenter, &ItemListPresenter::labelsChanged, this, &MainWindow::showLabels);
    connect(&m_session, &Session::currentItemCleared, m_itemList, &FlatListView::clearChoice);
    // The model asks for a row's description through this call, so the text is put together on
    // demand and not stored with the entry.
    m_presenter.viewedItemList().setAccessibleDescriber(
        [this](qsizetype row) { return itemDescription(row); });
    // The signals connected above tell only of later changes, so the count and the labels get
    // their first texts by direct calls.
    showCountText();
    showLabels();
    followCategoryFolder();

    // Centres the window by its middle points: on a 1920 x 1080 screen at the origin the centres
    // are (959, 539) and (281, 200), so the window moves to (678, 339). Without a primary screen
    // it stays where the system puts it.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void MainWindow::followCategoryFolder()
{
    auto *refreshKey = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(refreshKey, &QShortcut::activated, this, &MainWindow::refreshCategories);
    auto *watch = new CategoryFolderWatch(m_session.startDir(), this);
    // While a modal dialog is open the change is put off again and again, and reaches the list at
    // the first attempt after the dialog has closed.
    connect(watch, &CategoryFolderWatch::changed, this, [this, watch] {
        // A dialog works on the list as it was when it opened.
        if (QApplication::activeModalWidget())
            watch->postpone();
        else
            showCategoryFolderChange();
    });
}

void MainWindow::createActions()
{
    // Pairs actions and table rows by index alone. A new command therefore needs a value in the
    // enum, a row at the same place in commandActions and a larger m_actions; with too few rows
    // this loop would read past the table.
    for (size_t i = 0; i < m_actions.size(); ++i) {
        m_actions[i] = new QAction(QString::fromUtf8(commandActions[i].caption), this);
        m_actions[i]->setObjectName(QString::fromLatin1(commandActions[i].name));
    }
    // The window holds the action too, so its key works wherever the focus is in the window.
    QAction *searchAll = action(Command::SearchAllCategories);
    searchAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    addAction(searchAll);
    QAction *table = action(Command::ShowTable);
    table->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    addAction(table);
}

void MainWindow::buildTitleBar()
{
    auto *bar =
        place(new TitleBar(windowTitle(), this), QStringLiteral("titleBar"), {0, 0, 563, TitleBar::Height});

    QFont plusFont = FlatLook::fontOf(QStringLiteral("Arial Black"), 13, true);
    QFont minimizeFont = FlatLook::fontOf(QStringLiteral("Arial Black"), 15, true);
    minimizeFont.setStrikeOut(true);
    QFont closeFont = FlatLook::fontOf(QStringLiteral("System"), 13, true);

    auto *plus = place(new TitleBarButton(QStringLiteral("+"), plusFont, bar), QStringLiteral("infoButton"),
                       {3, 2, 15, 15});
    auto *minimize = place(new TitleBarButton(QStringLiteral("_"), minimizeFont, bar),
                           QStringLiteral("minimizeButton"), {529, 2, 15, 15});
    auto *close = place(new TitleBarButton(QStringLiteral("X"), closeFont, bar),
                        QStringLiteral("closeButton"), {545, 2, 15, 15});
    // Their signs say nothing to a screen reader.
    plus->setAccessibleName(QStringLiteral("Menu informacji"));
    minimize->setAccessibleName(QStringLiteral("Minimalizuj"));
    close->setAccessibleName(QStringLiteral("Zamknij"));

    m_infoMenu = createInfoMenu(this);
    // The point is added to the window's top left corner, so it counts as a position within the
    // window. With no system frame, frameGeometry() has the same corner as the window itself.
    connect(plus, &TitleBarButton::releasedAt, this,
            [this](QPoint at) { m_infoMenu->popup(frameGeometry().topLeft() + at); });
    // The title bar's buttons take no focus; the info menu has its key, the others the desktop's.
    auto *infoKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // The key brings no mouse position, so the menu opens at the lower left corner of the plus
    // button.
    connect(infoKey, &QShortcut::activated, this,
            [this, plus] { m_infoMenu->popup(plus->mapToGlobal(QPoint(0, plus->height()))); });
    connect(minimize, &QPushButton::clicked, this, &MainWindow::minimizeProgram);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

// Makes a menu from the shared actions. separatorBefore is the zero-based place of the command
// that gets a line above it; a negative number or one beyond the last command gives no line.
QMenu *MainWindow::buildMenu(const QString &name, std::initializer_list<Command> commands,
                             int separatorBefore)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(name);
    int position = 0;
    for (const Command command : commands) {
        // The comparison uses the position before it is raised: with 3, the commands at 0, 1 and 2
        // stand above the line and the one at 3 is the first below it.
        if (position++ == separatorBefore)
            menu->addSeparator();
        menu->addAction(action(command));
    }
    return menu;
}

void MainWindow::buildItemSide(QWidget *panel)
{
    m_itemList = place(new FlatListView(panel), QStringLiteral("itemList"), {8, 8, 313, 233});
    m_itemList->setModel(&m_presenter.viewedItemList());
    m_itemList->setAccessibleName(QStringLiteral("Pozycje"));
    // Only the row number goes out, so a receiver has to look it up before the item list changes.
    connect(m_itemList, &FlatListView::chosen, this,
            [this](const QModelIndex &index) { Q_EMIT itemChosen(index.row()); });
    connect(m_itemList, &FlatListView::doubleClickedAnywhere, this, &MainWindow::itemNameCopyRequested);
    connect(m_itemList, &FlatListView::copyRequested, this, &MainWindow::itemNameCopyRequested);

    QMenu *menu = buildMenu(QStringLiteral("itemMenu"),
                            {Command::AddItem, Command::ChangeItem, Command::DeleteItem, Command::ExportNames,
                             Command::ExportFormatted},
                            3);
    menu->addSeparator();
    menu->addAction(action(Command::ShowTable));
    // popup() returns at once, unlike exec(), so no nested event loop runs inside the list's
    // signal.
    connect(m_itemList, &FlatListView::menuRequested, menu, [menu](QPoint at) { menu->popup(at); });

    auto *loadGauge = place(new FlatGauge(panel), QStringLiteral("loadGauge"), {8, 240, 313, 9});
    loadGauge->setAccessibleName(QStringLiteral("Postęp wczytywania"));
    m_presenter.loadGauge().showOn(loadGauge);
    m_countPanel = place(new ReadoutLabel(QStringLiteral("Liczba pozycji"), panel),
                         QStringLiteral("countPanel"), {8, 248, 313, 17});
    FlatLook::showAsReadout(m_countPanel);
    m_countPanel->setAlignment(Qt::AlignCenter);

    // Named apart from the category buttons of the same captions.
    const struct {
        const char *name;
        const char *caption;
        const char *accessibleName;
        QRect geometry;
        Command command;
    } buttons[] = {
        {"addItemButton", "Dodaj", "Dodaj pozycję", {16, 264, 81, 17}, Command::AddItem},
        {"changeItemButton", "Zmień", "Zmień pozycję", {112, 264, 89, 17}, Command::ChangeItem},
        {"deleteItemButton", "Usuń", "Usuń pozycję", {216, 264, 81, 17}, Command::DeleteItem},
    };
    for (size_t i = 0; i < std::size(buttons); ++i) {
        const auto &b = buttons[i];
        auto *button = place(new QPushButton(QString::fromUtf8(b.caption), panel),
                             QString::fromLatin1(b.name), b.geometry);
        button->setAccessibleName(QString::fromUtf8(b.accessibleName));
        // The click triggers the same action as the menu entry, so a command is connected once, to
        // its action, and works from both places.
        connect(button, &QPushButton::clicked, action(b.command), &QAction::trigger);
        // m_buttons is filled in three places: 0 to 2 here, 3 and 4 in buildCategorySide, 5 in
        // buildSearchGroup. setTabOrderOfControls relies on these numbers.
        m_buttons[i] = button;
    }
}

void MainWindow::buildCategorySide(QWidget *panel)
{
    auto *caption = place(new QLabel(QStringLiteral("Wybierz kategorie"), panel),
                          QStringLiteral("categoryCaption"), {336, 15, 145, 15});
    m_categoryList = place(new FlatListView(panel), QStringLiteral("categoryList"), {344, 32, 193, 97});
    // The view shows the session's list directly, with no sorting or filtering model between them,
    // so a row of the view is also a row of categoryList(). chooseCategory depends on this.
    m_categoryList->setModel(&m_session.categoryList());
    // A list view takes no name from a label beside it.
    m_categoryList->setAccessibleName(caption->text());
    connect(m_categoryList, &FlatListView::chosen, this, &MainWindow::chooseCategory);

    QMenu *menu = buildMenu(
        QStringLiteral("categoryMenu"),
        {Command::AddCategory, Command::RenameCategory, Command::DeleteCategory, Command::ImportCategory}, 3);
    menu->addSeparator();
    menu->addAction(action(Command::SearchAllCategories));
    menu->addAction(action(Command::ImportCsv));
    connect(m_categoryList, &FlatListView::menuRequested, menu, [menu](QPoint at) { menu->popup(at); });

    auto *add = place(new QPushButton(QStringLiteral("Dodaj"), panel), QStringLiteral("addCategoryButton"),
                      {352, 128, 81, 17});
    auto *remove = place(new QPushButton(QStringLiteral("Usuń"), panel),
                         QStringLiteral("deleteCategoryButton"), {448, 128, 81, 17});
    add->setAccessibleName(QStringLiteral("Dodaj kategorię"));
    remove->setAccessibleName(QStringLiteral("Usuń kategorię"));
    connect(add, &QPushButton::clicked, action(Command::AddCategory), &QAction::trigger);
    connect(remove, &QPushButton::clicked, action(Command::DeleteCategory), &QAction::trigger);
    m_buttons[3] = add;
    m_buttons[4] = remove;
}

void MainWindow::buildSearchGroup(QWidget *panel)
{
    auto *group = place(new QGroupBox(QStringLiteral("Szukaj"), panel), QStringLiteral("searchGroup"),
                        {336, 184, 217, 65});
    m_searchBox = place(new QLineEdit(group), QStringLiteral("searchBox"), {8, 20, 145, 21});
    m_searchBox->setValidator(new Cp1250Validator(m_searchBox));
    // Qt stops a line edit at 32767 characters; the search text has no limit.
    m_searchBox->setMaxLength(std::numeric_limits<int>::max());
    // Lets eventFilter see key presses before the line edit handles them.
    m_searchBox->installEventFilter(this);
    auto *search = place(new QPushButton(QStringLiteral("Szukaj"), group), QStringLiteral("searchButton"),
                         {160, 20, 49, 21});
    connect(search, &QPushButton::clicked, this, &MainWindow::searchClicked);
    m_buttons[5] = search;
    auto *searchGauge = place(new FlatGauge(group), QStringLiteral("searchGauge"), {8, 48, 201, 8});
    searchGauge->setAccessibleName(QStringLiteral("Postęp szukania"));
    m_presenter.searchGauge().showOn(searchGauge);
}

void MainWindow::buildDescriptionGroup(QWidget *panel)
{
    auto *group = place(new QGroupBox(QStringLiteral("Opis"), panel), QStringLiteral("descriptionGroup"),
                        {40, 290, 497, 81});
    for (int i = 0; i < 4; ++i) {
        // The labels stand 16 pixels apart and are 15 high: their tops are at 15, 31, 47 and 63,
        // so the last ends at 78, inside the group's height of 81.
        auto *label = place(new DescriptionLabel(QStringLiteral("Opis %1").arg(i + 1), group),
                            QStringLiteral("description%1").arg(i + 1), {8, 15 + 16 * i, 481, 15});
        // The index is captured by value, so each label keeps its own number, 0 to 3, after the
        // loop has moved on.
        connect(label, &DescriptionLabel::doubleClicked, this,
                [this, i] { Q_EMIT descriptionCopyRequested(i); });
        m_labels[size_t(i)] = label;
        // The labels take no focus, so the keyboard copies them by number.
        auto *copyKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i)), this);
        // The keys are counted from Key_1, so Ctrl+1 sends index 0 and Ctrl+4 sends index 3.
        connect(copyKey, &QShortcut::activated, this, [this, i] { Q_EMIT descriptionCopyRequested(i); });
    }
}

void MainWindow::setTabOrderOfControls()
{
    QWidget *order[] = {m_itemList,   m_buttons[0], m_buttons[1], m_buttons[2], m_categoryList,
                        m_buttons[3], m_buttons[4], m_searchBox,  m_buttons[5]};
    // setTabOrder links two widgets at a time, so the nine controls are chained by eight calls,
    // each starting where the one before ended.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void MainWindow::showCountText()
{
    m_countPanel->setText(m_presenter.countText());
}

// Runs whenever the presenter's labels change. The announcement follows because the accessible
// description of the chosen entry is made from the same four texts.
void MainWindow::showLabels()
{
    for (int i = 0; i < 4; ++i)
        m_labels[size_t(i)]->setText(ShownText::fromCp1250(m_presenter.label(i)));
    announceItemDescription();
}

// Gives the four descriptions as one line for a screen reader, or nothing for a row whose
// descriptions are not the ones loaded.
QString MainWindow::itemDescription(qsizetype row) const
{
    // The labels hold the chosen entry's descriptions, read when it was chosen, as an arrow key does.
    if (row != m_itemList->currentIndex().row() ||
        m_presenter.itemList().textView(row) != m_session.currentItem())
        return {};
    // Blank descriptions are left out so that no empty separators are read: "red", "", " " and
    // "1990" give "red; 1990".
    QStringList texts;
    for (int i = 0; i < 4; ++i) {
        const QString text = ShownText::fromCp1250(m_presenter.label(i));
        if (!text.trimmed().isEmpty())
            texts.append(text);
    }
    return texts.join(QStringLiteral("; "));
}

void MainWindow::announceItemDescription()
{
    // A screen reader asks for the entry's description as the arrow key moves to it, which may be
    // before its descriptions are read.
    const QModelIndex current = m_itemList->currentIndex();
    // With no assistive technology listening, or no entry highlighted, as during construction,
    // there is nobody to tell or nothing to tell of.
    if (!QAccessible::isActive() || !current.isValid())
        return;
    // Each step may give null, and the chain then ends without an event. Otherwise the event makes
    // the reader ask for the description again, which leads back to itemDescription.
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(m_itemList);
    QAccessibleTableInterface *table = list ? list->tableInterface() : nullptr;
    if (QAccessibleInterface *entry = table ? table->cellAt(current.row(), 0) : nullptr) {
        QAccessibleEvent event(entry, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

// The list is reloaded first, because chooseCategoryFile looks the current category up in it. If
// its file is no longer listed, the lookup fails and nothing is opened.
void MainWindow::refreshCategories()
{
    guarded(m_ports, [this] { reloadCategoryList(m_session); });
    if (!m_session.categoryFile().isEmpty())
        chooseCategoryFile(m_session.categoryFile());
}

void MainWindow::showCategoryFolderChange()
{
    // The list is first filled when the window is first shown.
    if (!m_shownBefore)
        return;
    // The highlighted category is remembered by its file name, not by its row, since files added
    // or removed above it shift the rows.
    const QModelIndexList highlighted = m_categoryList->selectionModel()->selectedIndexes();
    const QByteArray shown =
        highlighted.isEmpty() ? QByteArray() : m_session.categoryList().text(highlighted.first().row());
    bool changed = false;
    guarded(m_ports, [&] { changed = followCategoryDirectory(m_session); });
    // The row is -1 when the list did not change, nothing was highlighted or the category is gone;
    // the highlight is then left alone. If a new file sorts above a category at row 1, the lookup
    // finds it at row 2.
    const qsizetype row = changed && !shown.isEmpty() ? m_session.categoryList().indexOf(shown) : -1;
    // Unlike chooseCategoryFile, this does not go on to chooseCategory: the highlight follows its
    // category without a request to open it again.
    if (row >= 0)
        m_categoryList->setCurrentIndex(m_session.categoryList().index(int(row)));
}

// The index must be that of an existing row, as its row number is used for the lookup unchecked.
void MainWindow::chooseCategory(const QModelIndex &index)
{
    Q_EMIT categoryChosen(m_session.categoryList().text(index.row()));
}

bool MainWindow::chooseCategoryFile(const QByteArray &file)
{
    const qsizetype row = m_session.categoryList().indexOf(file);
    if (row < 0)
        return false;
    const QModelIndex index = m_session.categoryList().index(int(row));
    // The entry is highlighted before categoryChosen goes out, so the list already shows the
    // category while the receivers open it.
    m_categoryList->setCurrentIndex(index);
    chooseCategory(index);
    return true;
}

// Searches the items loaded now, so the category that holds the item has to be opened first.
void MainWindow::chooseItemNamed(const QByteArray &name)
{
    const qsizetype row = m_presenter.itemList().indexOf(name);
    if (row < 0)
        return;
    const QModelIndex index = m_presenter.itemList().index(int(row));
    m_itemList->setCurrentIndex(index);
    m_itemList->setFocus(Qt::OtherFocusReason);
    // Emitted here because moving the current index is not relied on to report a choice;
    // chooseCategoryFile likewise calls chooseCategory itself.
    Q_EMIT itemChosen(int(row));
}

void MainWindow::minimizeProgram()
{
    // Goes through all top-level windows so that open dialogs are minimized along with the main
    // window. Hidden ones are skipped because showMinimized() would make them visible.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            window->showMinimized();
    }
}

// The order matters: the token has to be in the environment before activateWindow(), which is when
// Qt's Wayland support looks for it.
void MainWindow::comeForward(const QByteArray &activationToken)
{
    // Wayland lets a window take the focus only with the token the launcher gave the other copy.
    if (!activationToken.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", activationToken);
    // raise() does not restore a minimized window, so that is done first; a window that is not
    // minimized keeps its state.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void MainWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shownBefore)
        return;
    // Show events come again after the window was hidden or minimized, and the flag limits the
    // loading to the first. It is set before the reload, so a show event arriving during the
    // reload does not start a second one.
    m_shownBefore = true;
    guarded(m_ports, [this] { reloadCategoryList(m_session); });
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Key presses are told apart from the box's other events before the cast, which is valid only
    // for key events.
    if (watched == m_searchBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Key_Return is the main Enter key and Key_Enter the one on the keypad.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            Q_EMIT searchEnterPressed();
        // False lets the key go on to the line edit; true would swallow every key and make typing
        // impossible.
        return false;
    }
    return QWidget::eventFilter(watched, event);
}
