#include "table/TableWindow.h"

#include "controls/Cp1250Validator.h"
#include "controls/FlatListView.h"
#include "controls/FlatLook.h"
#include "controls/FocusMarker.h"
#include "controls/Place.h"
#include "controls/ReadoutLabel.h"
#include "controls/TitleBar.h"
#include "core/Guarded.h"
#include "core/Ports.h"
#include "core/Session.h"
#include "disk/FileSystem.h"
#include "disk/FreedMemory.h"
#include "disk/InputFile.h"
#include "format/FileNames.h"
#include "lists/ShownText.h"
#include "table/CategoryRows.h"
#include "table/CsvSave.h"
#include "table/RowFilter.h"

#include <limits>
#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTableView>

namespace
{

// The cell with the keyboard is marked whether its row is highlighted or not, as a list's entry is.
class TableCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (option.state.testFlag(QStyle::State_HasFocus))
            FocusMarker::draw(*painter, option.rect);
    }
};

// Sorting a big category takes a moment; the pointer says so.
class BusyPointer
{
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

constexpr int FirstColumnWidths[] = {130, 68, 90, 90, 90, 90};

} // namespace

TableWindow::TableWindow(QWidget *mainWindow, const Session &session, Ports &ports)
    : FlatDialog(mainWindow, QStringLiteral("Tabela"), {600, 400}), m_session(session), m_ports(ports)
{
    setObjectName(QStringLiteral("tableWindow"));
    // A window of its own beside the main window, not over it: the person goes on working there, and
    // the main window comes to the front when a row is chosen.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setModal(false);
    QFrame *area = panel();

    m_filterCaption =
        place(new QLabel(QStringLiteral("Filtr"), area), QStringLiteral("filterCaption"), {8, 6, 584, 15});
    m_filterBox = place(new QLineEdit(area), QStringLiteral("filterBox"), {8, 23, 584, 21});
    m_filterBox->setAccessibleName(m_filterCaption->text());
    m_filterBox->setValidator(new Cp1250Validator(m_filterBox));
    // Qt stops a line edit at 32767 characters; a filter has no limit, as the search box has none.
    m_filterBox->setMaxLength(std::numeric_limits<int>::max());
    m_filterBox->installEventFilter(this);

    m_table = place(new QTableView(area), QStringLiteral("table"), {8, 50, 584, 279});
    m_table->setAccessibleName(QStringLiteral("Tabela"));
    m_table->setModel(&m_model);
    m_table->setItemDelegate(new TableCellDelegate(m_table));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next control rather than going from cell to cell.
    m_table->setTabKeyNavigation(false);
    m_table->setWordWrap(false);
    m_table->setCornerButtonEnabled(false);
    m_table->setFrameShape(QFrame::NoFrame);
    // Rows of one height, known without asking the rows, scroll smoothly however many there are.
    QHeaderView *rows = m_table->verticalHeader();
    rows->hide();
    rows->setMinimumSectionSize(FlatListView::EntryHeight);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(FlatListView::EntryHeight + 2);
    QHeaderView *columns = m_table->horizontalHeader();
    columns->setSectionsClickable(true);
    columns->setSortIndicatorShown(true);
    columns->setSortIndicator(CategoryTableModel::NameColumn, Qt::AscendingOrder);
    columns->setHighlightSections(false);
    columns->setStretchLastSection(true);
    for (int column = 0; column < CategoryTableModel::ColumnCount; ++column)
        columns->resizeSection(column, FirstColumnWidths[column]);
    connect(columns, &QHeaderView::sortIndicatorChanged, this, &TableWindow::sortBy);
    connect(m_table, &QAbstractItemView::activated, this, &TableWindow::chooseRow);

    m_count = place(new ReadoutLabel(QStringLiteral("Liczba wierszy"), area), QStringLiteral("rowCount"),
                    {8, 333, 584, 17});
    FlatLook::showAsReadout(m_count);
    m_count->setAlignment(Qt::AlignCenter);

    m_csvButton = place(new QPushButton(QStringLiteral("Zapisz jako CSV…"), area),
                        QStringLiteral("csvButton"), {293, 356, 121, 17});
    m_printButton = place(new QPushButton(QStringLiteral("Drukuj…"), area), QStringLiteral("printButton"),
                          {422, 356, 81, 17});
    m_closeButton = place(new QPushButton(QStringLiteral("Zamknij"), area), QStringLiteral("closeButton"),
                          {511, 356, 81, 17});
    // No default button: Enter belongs to the filter and the table, and presses only a button that
    // has the keyboard.
    for (QPushButton *button : {m_csvButton, m_printButton, m_closeButton})
        button->setAutoDefault(false);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_csvButton, &QPushButton::clicked, this, &TableWindow::saveAsCsv);
    connect(m_printButton, &QPushButton::clicked, this,
            [this] { printTable(this, printedTable(), m_ports); });

    setTabOrder(m_filterBox, m_table);
    setTabOrder(m_table, m_csvButton);
    setTabOrder(m_csvButton, m_printButton);
    setTabOrder(m_printButton, m_closeButton);
    allowResizing();

    // The headers take no keyboard: Ctrl+1 to Ctrl+6 sort by the columns as clicks on them do.
    for (int column = 0; column < CategoryTableModel::ColumnCount; ++column) {
        auto *key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + column)), this);
        connect(key, &QShortcut::activated, this, [this, column] { sortByKey(column); });
    }
    auto *findKey = new QShortcut(QKeySequence::Find, this);
    connect(findKey, &QShortcut::activated, this, [this] {
        m_filterBox->setFocus(Qt::ShortcutFocusReason);
        m_filterBox->selectAll();
    });

    m_typingPause.setObjectName(QStringLiteral("typingPause"));
    m_typingPause.setSingleShot(true);
    m_typingPause.setInterval(TypingPause);
    connect(&m_typingPause, &QTimer::timeout, this, &TableWindow::startFilter);
    connect(m_filterBox, &QLineEdit::textChanged, this, &TableWindow::textChanged);
    connect(m_filterBox, &QLineEdit::returnPressed, this, &TableWindow::startFilter);
    connect(&m_filter, &TableFilter::filtered, this, &TableWindow::showFiltered);
    connect(&m_filter, &TableFilter::failed, this, &TableWindow::filterFailed);
    showCount();
}

std::optional<TableWindow::ReadRows> TableWindow::readRows(const QByteArray &categoryFile)
{
    const QByteArray path = m_session.pathOfFile(categoryFile);
    // Taken before the read, so a change made meanwhile is seen by the next look at the file.
    ReadRows read{nullptr, FileStamp::of(path)};
    if (!guarded(m_ports, [&] {
            const BusyPointer busy;
            read.rows = std::make_shared<const CategoryRows>(readCategoryFile(path));
        }))
        return std::nullopt;
    return read;
}

void TableWindow::start()
{
    if (m_session.currentCategory().isEmpty()) {
        m_ports.information(QStringLiteral("Musisz wybrać kategorię !"));
        return;
    }
    const QByteArray file = m_session.categoryFile();
    // Open on this category already, the window only comes forward, its order and filter kept.
    if (isVisible() && file == m_categoryFile) {
        raise();
        activateWindow();
        followFile();
        return;
    }
    std::optional<ReadRows> read = readRows(file);
    if (!read)
        return;
    m_filter.cancel();
    if (!guarded(m_ports, [&] {
            const BusyPointer busy;
            m_model.open(read->rows);
        }))
        return;
    {
        const QSignalBlocker quiet(m_filterBox);
        m_filterBox->clear();
    }
    m_typingPause.stop();
    m_categoryFile = file;
    m_stamp = read->stamp;
    {
        const QSignalBlocker quiet(m_table->horizontalHeader());
        m_table->horizontalHeader()->setSortIndicator(CategoryTableModel::NameColumn, Qt::AscendingOrder);
    }
    showCaption();
    showCount();
    show();
    raise();
    activateWindow();
    m_table->setFocus(Qt::OtherFocusReason);
    makeCurrent(0);
    // The rows read are on screen before the flag that ended them is reported.
    if (read->rows->flagError())
        m_ports.reportError(*read->rows->flagError());
}

void TableWindow::followFile()
{
    if (m_categoryFile.isEmpty())
        return;
    const QByteArray path = m_session.pathOfFile(m_categoryFile);
    if (FileSystem::kindOf(path) != FileSystem::Kind::File) {
        reject();
        return;
    }
    if (FileStamp::of(path) != m_stamp)
        reload();
}

void TableWindow::followRename(const QByteArray &from, const QByteArray &to)
{
    if (m_categoryFile.isEmpty() || m_categoryFile != from)
        return;
    m_categoryFile = to;
    showCaption();
    followFile();
}

void TableWindow::reload()
{
    std::optional<ReadRows> read = readRows(m_categoryFile);
    // What the table showed is no longer the file.
    if (!read) {
        reject();
        return;
    }
    const QModelIndex current = m_table->currentIndex();
    const QByteArray currentName = current.isValid() ? m_model.itemName(current.row()) : QByteArray();
    const int currentColumn = current.isValid() ? current.column() : 0;
    m_filter.cancel();
    const bool shown = guarded(m_ports, [&] {
        const BusyPointer busy;
        m_model.replaceRows(read->rows);
        // The rows shown before stay filtered: the filter runs here at once rather than showing
        // every row for a moment.
        if (!m_filterBox->text().isEmpty() && !m_typingPause.isActive())
            m_model.showMatching(*RowFilter::matchingRows(*read->rows, m_filterBox->text()));
    });
    if (!shown) {
        reject();
        return;
    }
    m_stamp = read->stamp;
    showCount();
    // The item that had the keyboard keeps it, where its name is still shown.
    for (int row = 0; !currentName.isEmpty() && row < m_model.rowCount(); ++row) {
        if (m_model.itemName(row) == currentName) {
            m_table->setCurrentIndex(m_model.index(row, currentColumn));
            break;
        }
    }
    if (read->rows->flagError())
        m_ports.reportError(*read->rows->flagError());
}

void TableWindow::done(int result)
{
    m_typingPause.stop();
    m_filter.cancel();
    m_categoryFile.clear();
    m_stamp = {};
    // The table reads its category afresh when it opens again, so what it held goes back now.
    m_model.close();
    returnFreedMemory();
    FlatDialog::done(result);
}

void TableWindow::showCaption()
{
    const QString caption =
        QStringLiteral("Tabela: ") + ShownText::fromText(FileNames::categoryName(m_categoryFile));
    setWindowTitle(caption);
    titleBar()->setCaption(caption);
}

void TableWindow::showCount()
{
    m_count->setText(m_model.countText());
}

void TableWindow::sortBy(int column, Qt::SortOrder order)
{
    const BusyPointer busy;
    m_model.sort(column, order);
}

void TableWindow::sortByKey(int column)
{
    QHeaderView *columns = m_table->horizontalHeader();
    const bool again = columns->sortIndicatorSection() == column;
    const Qt::SortOrder order = again && columns->sortIndicatorOrder() == Qt::AscendingOrder
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
    columns->setSortIndicator(column, order);
}

void TableWindow::textChanged()
{
    m_filter.cancel();
    m_typingPause.start();
}

void TableWindow::startFilter()
{
    m_typingPause.stop();
    if (!m_model.rows())
        return;
    const QString text = m_filterBox->text();
    if (text.isEmpty()) {
        m_filter.cancel();
        m_model.showAll();
        showCount();
        return;
    }
    m_filter.start(m_model.rows(), text);
}

void TableWindow::showFiltered(const std::vector<bool> &matched)
{
    if (!m_model.rows() || qsizetype(matched.size()) != m_model.rows()->count())
        return;
    m_model.showMatching(matched);
    showCount();
}

void TableWindow::filterFailed(const QString &error)
{
    m_ports.reportError(error);
}

void TableWindow::saveAsCsv()
{
    saveShownRowsAsCsv(m_model, FileNames::categoryName(m_categoryFile), m_ports);
}

void TableWindow::chooseRow(const QModelIndex &index)
{
    if (index.isValid())
        Q_EMIT itemChosen(m_categoryFile, m_model.itemName(index.row()));
}

void TableWindow::makeCurrent(int row)
{
    if (row < m_model.rowCount())
        m_table->setCurrentIndex(m_model.index(row, CategoryTableModel::NameColumn));
}

PrintedTable TableWindow::printedTable() const
{
    return {FileNames::categoryName(m_categoryFile), m_model.shownCount(),
            [this](qsizetype row) { return m_model.shownRow(int(row)); }};
}

void TableWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        reject();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter) {
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()); button && button->hasFocus())
            button->click();
        event->accept();
        return;
    }
    FlatDialog::keyPressEvent(event);
}

void TableWindow::resizeEvent(QResizeEvent *event)
{
    FlatDialog::resizeEvent(event);
    // What the first size gives more goes to the width of every row and to the height of the table.
    const int width = panel()->width() - 16;
    const int height = panel()->height();
    m_filterCaption->resize(width, m_filterCaption->height());
    m_filterBox->resize(width, m_filterBox->height());
    m_table->resize(width, height - 102);
    m_count->setGeometry(8, height - 48, width, m_count->height());
    m_closeButton->move(panel()->width() - 89, height - 25);
    m_printButton->move(m_closeButton->x() - 8 - m_printButton->width(), height - 25);
    m_csvButton->move(m_printButton->x() - 8 - m_csvButton->width(), height - 25);
}

bool TableWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The arrow down goes from the filter to the table, as from a search box to its results.
    if (watched == m_filterBox && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down && m_model.rowCount() > 0) {
        m_table->setFocus(Qt::TabFocusReason);
        if (!m_table->currentIndex().isValid())
            makeCurrent(0);
        return true;
    }
    return FlatDialog::eventFilter(watched, event);
}
