#pragma once

#include "controls/FlatDialog.h"
#include "table/CategoryTableModel.h"
#include "table/FileStamp.h"
#include "table/TableFilter.h"
#include "table/TablePrinting.h"

#include <memory>
#include <QByteArray>
#include <QTimer>

class Ports;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class Session;

// A category as a table, in a window of its own beside the main window: a row for each item, with
// its name, its check mark and its four descriptions. A click on a column's header sorts by it,
// again the other way; the filter above the table keeps the rows that hold its text, found as the
// "Szukaj" button finds it, as the person types. Enter or a double click on a row makes its item
// the main window's current one; "Zapisz jako CSV…" writes the rows shown as a spreadsheet's file.
// The table follows the commands done on its category; the wiring tells it when one may have
// changed the file.
class TableWindow : public FlatDialog
{
    Q_OBJECT
public:
    // How long typing has to pause before the filter runs, in milliseconds.
    static constexpr int TypingPause = 150;

    TableWindow(QWidget *mainWindow, const Session &session, Ports &ports);

    // Shows the current category as a table, in the order the item list shows it, without a filter;
    // without a current category only says so. Already showing it, the window only comes forward.
    void start();
    // The file of the category shown; empty while the window is closed.
    const QByteArray &categoryFile() const { return m_categoryFile; }

    // After a command that may have changed the category's file: shows the file as it is now, or
    // closes when the category is gone.
    void followFile();
    // After the category in the file from was renamed to the file to.
    void followRename(const QByteArray &from, const QByteArray &to);

    // What "Drukuj…" prints: the rows shown, in the order shown, with their texts whole.
    PrintedTable printedTable() const;

    QLineEdit *filterBox() const { return m_filterBox; }
    QTableView *tableView() const { return m_table; }
    const CategoryTableModel &model() const { return m_model; }

Q_SIGNALS:
    // The person chose the row of the item of that name in the category in that file.
    void itemChosen(const QByteArray &categoryFile, const QByteArray &itemName);

public Q_SLOTS:
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct ReadRows {
        std::shared_ptr<const CategoryRows> rows;
        FileStamp stamp;
    };

    // The category's rows, or nothing when its file cannot be read, which the person is told.
    std::optional<ReadRows> readRows(const QByteArray &categoryFile);
    void reload();
    void showCaption();
    void showCount();
    void sortBy(int column, Qt::SortOrder order);
    void sortByKey(int column);
    void textChanged();
    void startFilter();
    void showFiltered(const std::vector<bool> &matched);
    void filterFailed(const QString &error);
    void saveAsCsv();
    void chooseRow(const QModelIndex &index);
    void makeCurrent(int row);

    const Session &m_session;
    Ports &m_ports;
    CategoryTableModel m_model;
    TableFilter m_filter;
    QTimer m_typingPause{this};
    QByteArray m_categoryFile;
    FileStamp m_stamp;
    QLabel *m_filterCaption = nullptr;
    QLineEdit *m_filterBox = nullptr;
    QTableView *m_table = nullptr;
    QLabel *m_count = nullptr;
    QPushButton *m_csvButton = nullptr;
    QPushButton *m_printButton = nullptr;
    QPushButton *m_closeButton = nullptr;
};
