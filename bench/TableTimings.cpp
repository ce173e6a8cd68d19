/*
 * Measures four table operations in one child process, which report starts from the same
 * executable and waits for. The child builds one session, one main window and one table window,
 * and run takes them through open, sort, filter and export in that order. The steps share state:
 * the table left open by the first is the one the others work on, and the main window's open times
 * are the floor for both opening and sorting. A failed check ends the child with code 1, which in
 * turn ends the parent.
 */
#include "bench/TableTimings.h"

#include "bench/BenchPorts.h"
#include "bench/Floors.h"
#include "bench/Measure.h"
#include "bench/ResultLine.h"
#include "bench/SampleCategory.h"
#include "browse/LoadCategory.h"
#include "controls/FlatLook.h"
#include "core/ItemListPresenter.h"
#include "core/Session.h"
#include "disk/CategoryPaths.h"
#include "format/Cp1250.h"
#include "format/LowerCase.h"
#include "table/CsvSave.h"
#include "table/TableWindow.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QTableView>
#include <QTimer>
#include <vector>

namespace
{

const char ChildFlag[] = "--table-window";

// Ends the whole process with code 1, so no later row is printed from a state that is already
// wrong. In the child, that code makes the check in report fail as well.
void require(bool ok, const char *what)
{
    if (ok)
        return;
    std::fprintf(stderr, "kwib-bench: table: %s\n", what);
    std::exit(1);
}

// Samples in milliseconds without the warm-up. The two lists are reduced to medians separately, so
// they need not come from the same rounds.
struct TablePair {
    std::vector<double> command;
    std::vector<double> floor;
};

// Median of runs after a warm-up, the command and its floor in turn, each run made ready untimed.
TablePair timeTablePair(int runs, const std::function<void()> &prepare, const std::function<void()> &command,
                        const std::function<void()> &floor)
{
    TablePair pair;
    // Seven runs make eight rounds and seven samples. The warm-up round also goes through the
    // checks inside the callbacks.
    for (int r = 0; r <= runs; ++r) {
        prepare();
        const double ms = Measure::timeMs(command);
        const double floorMs = Measure::timeMs(floor);
        if (r == 0)
            continue; // the warm-up
        pair.command.push_back(ms);
        pair.floor.push_back(floorMs);
    }
    return pair;
}

void printTablePair(const char *op, int items, const TablePair &pair)
{
    // The peak is that of the process so far, so a later row also carries what earlier steps
    // reached.
    printResultLine(QString::fromLatin1(op), items, Measure::median(pair.command),
                    Measure::median(pair.floor), Measure::peakRssSinceExecMb());
}

class TableBench
{
public:
    TableBench(const QString &startDir, const QString &category, int items, int runs)
        : m_session(QFile::encodeName(startDir)), m_ports(startDir + QStringLiteral("/tabela.csv")),
          m_categoryFile(CategoryPaths::fileNameOf(category)), m_category(category), m_items(items),
          m_runs(runs), m_table(&m_mainWindow, m_session, m_ports)
    {
        m_session.setCategoryFile(m_categoryFile);
        // The path is taken only after the category file is set on the session; the search and
        // rewrite floors then read that same file.
        m_path = QFile::decodeName(m_session.categoryPath());
        m_floorTarget = startDir + QStringLiteral("/floor.out");
        m_mainWindow.resize(563, 401);
        m_mainWindow.show();
        QCoreApplication::processEvents();
    }

    void run()
    {
        // These times are taken before the table is first started, and both open and sort use them
        // as their floor.
        const std::vector<double> opens = timeOpens();
        open(opens);
        sort(opens);
        filter();
        csv();
    }

private:
    // The main window's open of the category, as the open row times it.
    std::vector<double> timeOpens()
    {
        std::vector<double> opens;
        for (int r = 0; r <= m_runs; ++r) {
            const double ms = Measure::timeMs([&] {
                loadCategory(m_session, m_presenter, m_ports, m_categoryFile);
                // The count is compared inside the timed part, so every sample comes from an open
                // that listed all items.
                require(m_presenter.itemList().count() == m_items,
                        "the open listed the wrong number of items");
            });
            if (r > 0)
                opens.push_back(ms);
        }
        m_presenter.cleared();
        requireNoReport();
        return opens;
    }

    void requireNoReport()
    {
        // Commands tell of trouble through the ports rather than a return value, so a run that
        // looked fast may have failed; the text is printed before the process ends.
        const QString report = m_ports.takeReport();
        if (!report.isEmpty()) {
            std::fprintf(stderr, "kwib-bench: table: a command reported: %s\n", qPrintable(report));
            std::exit(1);
        }
    }

    void paint()
    {
        QCoreApplication::processEvents();
        m_table.repaint();
    }

    void open(const std::vector<double> &opens)
    {
        TablePair pair;
        for (int r = 0; r <= m_runs; ++r) {
            // Closing the table stays outside the timing and lets each start begin from a closed
            // one. Nothing closes it after the last round, so sort finds it open.
            m_table.reject();
            const double ms = Measure::timeMs([&] {
                m_table.start();
                paint();
            });
            require(m_table.isVisible() && m_table.model().rowCount() == m_items,
                    "the table showed other rows");
            if (r > 0)
                pair.command.push_back(ms);
        }
        requireNoReport();
        pair.floor = opens;
        printTablePair("table-open", m_items, pair);
    }

    void sortBy(int column)
    {
        // Goes through the header's sort indicator, as a click on the header does. Qt ignores a
        // call that repeats the current column and order.
        m_table.tableView()->horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
        paint();
    }

    void sort(const std::vector<double> &opens)
    {
        const int byDescription2 = CategoryTableModel::Description1Column + 1;
        TablePair pair;
        for (int r = 0; r <= m_runs; ++r) {
            // Sorting by name first, untimed, moves the indicator away; without it every round
            // after the first would ask for the order already shown and time no sort.
            sortBy(CategoryTableModel::NameColumn);
            const double ms = Measure::timeMs([&] { sortBy(byDescription2); });
            require(m_table.model().sortColumn() == byDescription2, "the table did not sort");
            if (r > 0)
                pair.command.push_back(ms);
        }
        pair.floor = opens;
        printTablePair("table-sort", m_items, pair);
    }

    // Returns once the model has been reset and the table painted, so timing this call covers the
    // filtering as well as the drawing. The connection is made before Enter is sent, so that it is
    // in place when the filter starts.
    void filterFor(const QString &text)
    {
        QLineEdit *box = m_table.filterBox();
        box->setText(text);
        // Enter filters at once rather than after the typing pause.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QEventLoop shown;
        const QMetaObject::Connection reset =
            QObject::connect(&m_table.model(), &QAbstractItemModel::modelReset, &shown, &QEventLoop::quit);
        QCoreApplication::sendEvent(box, &enter);
        // A filter that never reports ends the wait, and the count it left shows the failure.
        QTimer::singleShot(60'000, &shown, &QEventLoop::quit);
        // Either the reset or the 60-second timer ends this wait. The timer's receiver is the
        // local loop, so a timer still pending when the function returns calls nothing.
        shown.exec();
        QObject::disconnect(reset);
        paint();
    }

    void filter()
    {
        const int hits = SampleCategory::recordsHoldingSearchWord(m_items);
        // Typed in capitals while the floor gets the lowered word as Windows-1250 bytes; both must
        // arrive at the same count. With 100,000 items that is 1,000 rows.
        const QString typed = SampleCategory::searchWord().toUpper();
        const QByteArray lowered = Cp1250::encode(LowerCase::lowered(typed));
        const TablePair pair = timeTablePair(
            m_runs,
            [&] {
                // Every round starts from the full table, otherwise the second would filter rows
                // already narrowed to the same word. The row count is checked right after Enter,
                // without waiting for a reset.
                m_table.filterBox()->clear();
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QCoreApplication::sendEvent(m_table.filterBox(), &enter);
                require(m_table.model().rowCount() == m_items, "the empty filter hid rows");
            },
            [&] {
                filterFor(typed);
                require(m_table.model().rowCount() == hits, "the filter showed another count");
            },
            [&] {
                require(Floors::search(m_path, lowered, true) == hits,
                        "the search floor found another count");
            });
        printTablePair("table-filter", m_items, pair);
    }

    void csv()
    {
        // The last filter round leaves only the matching rows shown, and the export writes just
        // the shown rows, so the filter has to be emptied first.
        m_table.filterBox()->clear();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(m_table.filterBox(), &enter);
        require(m_table.model().rowCount() == m_items, "the table hid rows");
        // Must name the same file as the path given to the ports in the constructor, as the size
        // check below looks here.
        const QString saved = QFile::decodeName(m_session.startDir()) + QStringLiteral("/tabela.csv");
        const qint64 fileSize = QFileInfo(m_path).size();
        const TablePair pair = timeTablePair(
            m_runs, [] {},
            [&] {
                saveShownRowsAsCsv(m_table.model(), m_category, m_ports);
                requireNoReport();
                // An export of only some of the rows would be quick and small; demanding more
                // bytes than the category file has catches that.
                require(QFileInfo(saved).size() > fileSize, "the CSV file holds too little");
            },
            [&] { Floors::rewrite(m_path, m_floorTarget, [](QByteArray file) { return file; }); });
        printTablePair("csv-export", m_items, pair);
    }

    Session m_session;
    ItemListPresenter m_presenter;
    BenchPorts m_ports;
    QByteArray m_categoryFile;
    QString m_category;
    int m_items;
    int m_runs;
    QString m_path;
    QString m_floorTarget;
    // Declared before the table, which takes it as parent: the table is destroyed first and
    // detaches itself, so the parent does not delete a member.
    QWidget m_mainWindow;
    TableWindow m_table;
};

} // namespace

namespace TableTimings
{

bool isChildCall(int argc, char **argv)
{
    // Six arguments are the program, the flag, the start directory, the category, the item count
    // and the runs, in the order report passes them.
    return argc == 6 && std::strcmp(argv[1], ChildFlag) == 0;
}

int runChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    FlatLook::installFontSubstitutions();
    const QStringList arguments = app.arguments();
    // The temporary is destroyed at the end of this statement, so its windows are gone before the
    // application object.
    TableBench(arguments[2], arguments[3], arguments[4].toInt(), arguments[5].toInt()).run();
    return 0;
}

void report(const QString &startDir, const QString &category, int items, int runs)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    // The child's result lines and error messages go straight to the parent's own output, so
    // nothing here has to read them.
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(ChildFlag), startDir, category,
                                                          QString::number(items), QString::number(runs)});
    // Waits without a time limit. A child that could not start, crashed or returned another code
    // than 0 ends the benchmark; the exit code counts only after a normal exit, hence the order.
    require(child.waitForFinished(-1) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
            "the table's process failed");
}

} // namespace TableTimings
