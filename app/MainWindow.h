#pragma once

#include "app/WidgetPorts.h"
#include "core/ItemListPresenter.h"
#include "core/Session.h"

#include <array>
#include <QWidget>

class FlatListView;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

// The main window: it owns the session every command works on and the presenter of its item side,
// and shows them. Commands attach to the actions and signals below; the window itself only mirrors
// the session and the presenter into its controls.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    // What the buttons and the item and category menus start; a button and its menu entry share
    // one action.
    enum class Command {
        AddItem,
        ChangeItem,
        DeleteItem,
        ExportNames,
        ExportFormatted,
        AddCategory,
        RenameCategory,
        DeleteCategory,
        ImportCategory,
        SearchAllCategories,
        ImportCsv,
        ShowTable
    };

    // startDir is the current directory at the window's creation.
    explicit MainWindow(QWidget *parent = nullptr);

    Session &session() { return m_session; }
    ItemListPresenter &presenter() { return m_presenter; }
    WidgetPorts &ports() { return m_ports; }
    QAction *action(Command command) const { return m_actions[size_t(command)]; }

    QLineEdit *searchBox() const { return m_searchBox; }
    FlatListView *itemListView() const { return m_itemList; }
    FlatListView *categoryListView() const { return m_categoryList; }
    QLabel *descriptionLabel(int index) const { return m_labels[size_t(index)]; }

    // Opens the category in that file as a click on its entry does; false, and nothing opened, when
    // the category list does not hold it.
    bool chooseCategoryFile(const QByteArray &file);
    // Makes the first item of that name current as a click on its entry does, and gives the item
    // list the keyboard; nothing when the item list holds none.
    void chooseItemNamed(const QByteArray &name);

public Q_SLOTS:
    // Another copy of the program asked for this one: restore, raise and activate it.
    void comeForward(const QByteArray &activationToken);

Q_SIGNALS:
    // The person picked the category in that file.
    void categoryChosen(const QByteArray &categoryFile);
    // The person picked an entry of the item list.
    void itemChosen(int row);
    // A left double click in the item list, or Ctrl+C in it: copy the current item's name.
    void itemNameCopyRequested();
    // A left double click on description label index (0 to 3), or Ctrl+1 to Ctrl+4: copy its text.
    void descriptionCopyRequested(int index);
    // The "Szukaj" button, and Enter (with any modifier) in the search box, which still gets the key.
    void searchClicked();
    void searchEnterPressed();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildTitleBar();
    void setTabOrderOfControls();
    void buildItemSide(QWidget *panel);
    void buildCategorySide(QWidget *panel);
    void buildSearchGroup(QWidget *panel);
    void buildDescriptionGroup(QWidget *panel);
    QMenu *buildMenu(const QString &name, std::initializer_list<Command> commands, int separatorBefore);
    void createActions();
    void showCountText();
    void showLabels();
    // F5 reads the category list afresh and opens the current category again; the list also follows
    // changes other programs make in the category directory.
    void followCategoryFolder();
    void refreshCategories();
    void showCategoryFolderChange();
    // The accessible description of the item list's entry at row: the chosen entry's descriptions.
    QString itemDescription(qsizetype row) const;
    void announceItemDescription();
    void chooseCategory(const QModelIndex &index);
    void minimizeProgram();

    Session m_session;
    ItemListPresenter m_presenter;
    WidgetPorts m_ports;
    bool m_shownBefore = false;

    std::array<QAction *, 12> m_actions{};
    FlatListView *m_itemList = nullptr;
    FlatListView *m_categoryList = nullptr;
    QLabel *m_countPanel = nullptr;
    QLineEdit *m_searchBox = nullptr;
    // The buttons in Tab order: three under the item list, two under the category list, "Szukaj".
    std::array<QPushButton *, 6> m_buttons{};
    std::array<QLabel *, 4> m_labels{};
    QMenu *m_infoMenu = nullptr;
};
