/*
 * Times the category commands side by side with their floors and prints a result row for each,
 * ending the program when either side gives a wrong result. One session, presenter and ports serve
 * all the steps, so their order matters: open fills the list and notes the time that the formatted
 * export's row is compared with, details and exports read that list, edits return it to its former
 * count, and the searches come last because they leave only their hits in it. The floors write to
 * a file of their own and leave the category alone.
 */
#include "bench/OperationTimings.h"

#include "bench/BenchPorts.h"
#include "bench/Floors.h"
#include "bench/FormattedExportRow.h"
#include "bench/Measure.h"
#include "bench/ResultLine.h"
#include "bench/SampleCategory.h"
#include "browse/ItemDetails.h"
#include "browse/LoadCategory.h"
#include "core/ItemListPresenter.h"
#include "core/Session.h"
#include "disk/CategoryPaths.h"
#include "export/ExportNames.h"
#include "export/FormattedExport.h"
#include "format/Cp1250.h"
#include "format/LowerCase.h"
#include "format/RecordFormat.h"
#include "items/AddItem.h"
#include "items/ChangeItem.h"
#include "items/DeleteItem.h"
#include "search/Search.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <QFileInfo>

namespace
{

// As many as for the open's memory.
constexpr int ExportMemoryRuns = 3;

// Both vectors grow together: the same index in each is the same round.
struct Samples {
    std::vector<double> command;
    std::vector<double> floor;
};

// A benchmark of a command that did not do its work would be a false figure.
void require(bool ok, const char *what)
{
    if (ok)
        return;
    std::fprintf(stderr, "kwib-bench: %s\n", what);
    std::exit(1);
}

void requireNoReport(BenchPorts &ports, const char *op)
{
    const QString report = ports.takeReport();
    if (!report.isEmpty()) {
        std::fprintf(stderr, "kwib-bench: %s reported: %s\n", op, qPrintable(report));
        std::exit(1);
    }
}

// The first call of each is a warm-up and is not recorded, so 3 runs make four calls and three
// samples. Command and floor take turns, so a slow spell of the machine falls on both rather than
// on one.
Samples timePair(int runs, const std::function<void()> &command, const std::function<void()> &floor)
{
    command();
    floor();
    Samples s;
    for (int r = 0; r < runs; ++r) {
        s.command.push_back(Measure::timeMs(command));
        s.floor.push_back(Measure::timeMs(floor));
    }
    return s;
}

void print(const char *op, int items, const Samples &s)
{
    // The memory figure is the peak of the whole process so far, so a later row cannot show less
    // than an earlier one.
    printResultLine(QString::fromLatin1(op), items, Measure::median(s.command), Measure::median(s.floor),
                    Measure::peakRssMb());
}

ItemFields fieldsNamed(const QString &name)
{
    ItemFields fields;
    fields.name = Cp1250::encode(name);
    fields.checked = true;
    fields.descriptions = {Cp1250::encode(u"Autor: Żaneta Wójcik"), Cp1250::encode(u"Wyd. Łódź 2001"),
                           Cp1250::encode(u"Półka 7"), QByteArray()};
    return fields;
}

QByteArray appendRecord(QByteArray file)
{
    for (const QByteArray &line : recordLines(fieldsNamed(QStringLiteral("Nowa pozycja"))))
        file += line + "\r\n";
    return file;
}

// The floor of a change: the file still has to be read and written whole, even when no byte
// differs.
QByteArray unchanged(QByteArray file)
{
    return file;
}

// Cuts the last three lines and expects the file to hold at least that many, the last one ended by
// a line feed. From "a\nb\nc\nd\n", 8 bytes long, cut goes to 6, 4 and 2, which leaves "a\n".
QByteArray dropLastRecord(QByteArray file)
{
    qsizetype cut = file.size();
    // Starting at cut - 2 steps over the line feed that ends the line being removed; starting at
    // cut - 1 would find that same one again and cut would not move.
    for (int i = 0; i < 3; ++i)
        cut = file.lastIndexOf('\n', cut - 2) + 1;
    file.truncate(cut);
    return file;
}

class CategoryBench
{
public:
    CategoryBench(const QString &startDir, const QString &category, int items, int runs)
        : m_session(QFile::encodeName(startDir)), m_ports(startDir + QStringLiteral("/lista.txt")),
          m_categoryFile(CategoryPaths::fileNameOf(category)), m_items(items), m_runs(runs)
    {
        // categoryPath is asked for only after the category file is set, since m_path has to name
        // that category.
        m_session.setCategoryFile(m_categoryFile);
        m_path = QFile::decodeName(m_session.categoryPath());
        m_floorTarget = startDir + QStringLiteral("/floor.out");
    }

    void run()
    {
        open();
        details();
        exports();
        edits();
        searches();
    }

private:
    void open()
    {
        const Samples s = timePair(
            m_runs,
            [&] {
                loadCategory(m_session, m_presenter, m_ports, m_categoryFile);
                requireNoReport(m_ports, "open");
                require(m_presenter.itemList().count() == m_items, "open listed the wrong number of items");
            },
            [&] { require(Floors::open(m_path) == m_items, "open floor sorted the wrong number of names"); });
        print("open", m_items, s);
        m_openMs = Measure::median(s.command);
        // This check is kept out of the timed calls. floor has to stay alive through the loop, as
        // its names are views that do not own their bytes.
        const Floors::SortedNames floor = Floors::sortNames(m_path);
        for (qsizetype row = 0; row < m_items; ++row) {
            // order holds record numbers: if order[0] is 7, the list's first row has to be the
            // eighth name of the file.
            require(m_presenter.itemList().textView(row) == floor.names[floor.order[size_t(row)]],
                    "open sorted the names otherwise than its floor");
        }
    }

    void details()
    {
        // The item comes from the end of the file, so its floor has to read up to the last record;
        // row is where sorting put that same item in the list.
        const QByteArray last = SampleCategory::name(m_items - 1);
        const qsizetype row = m_presenter.itemList().indexOf(last);
        const Samples s = timePair(
            m_runs,
            [&] {
                showItemDetails(m_session, m_presenter, m_ports, row);
                requireNoReport(m_ports, "details");
                require(!m_presenter.label(1).isEmpty(), "details showed no description");
            },
            [&] { require(Floors::lastRecordName(m_path) == last, "details floor found another record"); });
        print("details", m_items, s);
    }

    void exports()
    {
        // The same path the constructor gave to m_ports, so this is the file the export commands
        // are checked by.
        const QString exported = QFile::decodeName(m_session.startDir()) + QStringLiteral("/lista.txt");
        const Samples names = timePair(
            m_runs,
            [&] {
                exportItemNames(m_session, m_presenter, m_ports);
                requireNoReport(m_ports, "export-names");
                // Each name takes a line of its own with at least a line end, so 1000 items have
                // to give more than 1000 bytes.
                require(QFileInfo(exported).size() > m_items, "export-names wrote too little");
            },
            [&] { Floors::exportNames(m_presenter.itemList(), m_floorTarget); });
        print("export-names", m_items, names);

        const ExportOptions options = FormattedExportRow::everyOption();
        const Samples formatted = timePair(
            m_runs,
            [&] {
                require(formattedExport(m_session, m_ports, options) == DialogOutcome::Close,
                        "formatted export stayed open");
                requireNoReport(m_ports, "export-formatted");
            },
            [&] {
                require(Floors::formattedExport(m_path, m_floorTarget) == m_items,
                        "formatted export floor wrote the wrong number of lines");
            });
        // The last timed pair left both files in place, so this compares a full export from each
        // side. It comes before measureMemory, whose children write to exported again.
        require(FormattedExportRow::sameBytes(exported, m_floorTarget),
                "formatted export wrote otherwise than its floor");
        // m_openMs is 0 until open has run, and the row would then show an open ratio of 0. The
        // children do not raise the peak given here, as RUSAGE_SELF leaves them out.
        FormattedExportRow::print(m_items, Measure::median(formatted.command),
                                  Measure::median(formatted.floor), Measure::peakRssMb(), m_openMs,
                                  FormattedExportRow::measureMemory(m_session, exported, ExportMemoryRuns));
    }

    // Add, change and delete the same new item in turn, so every run meets a file of the same size.
    void edits()
    {
        const ItemFields added = fieldsNamed(QStringLiteral("Nowa pozycja"));
        const ItemFields changed = fieldsNamed(QStringLiteral("Zmieniona pozycja łąka"));
        Samples add, change, del;
        // One pass more than m_runs: with 3 runs, pass 0 is dropped and passes 1 to 3 are kept.
        for (int r = 0; r <= m_runs; ++r) {
            const double addMs = Measure::timeMs([&] {
                require(addItem(m_session, m_presenter, m_ports, added) == DialogOutcome::Close,
                        "add stayed open");
                requireNoReport(m_ports, "add");
            });
            // This floor and the two below read the file as the command before them left it and
            // write to m_floorTarget, so the next command meets only its own side's work.
            const double addFloorMs =
                Measure::timeMs([&] { Floors::rewrite(m_path, m_floorTarget, appendRecord); });
            // Points the session at the item just added, which is the one to change. It is done
            // outside the timed call.
            m_session.setCurrentItem(added.name);
            // A fresh copy for each pass, so nothing changeItem does to it can reach the next one.
            ItemFields fields = changed;
            const double changeMs = Measure::timeMs([&] {
                require(changeItem(m_session, m_presenter, m_ports, fields) == DialogOutcome::Close,
                        "change stayed open");
                requireNoReport(m_ports, "change");
            });
            const double changeFloorMs =
                Measure::timeMs([&] { Floors::rewrite(m_path, m_floorTarget, unchanged); });
            const double deleteMs = Measure::timeMs([&] {
                // No item is passed, so this works on the state the change left behind. The count
                // back at m_items shows that one item went.
                deleteItem(m_session, m_presenter, m_ports);
                requireNoReport(m_ports, "delete");
                require(m_presenter.itemList().count() == m_items, "delete left the list with another count");
            });
            const double deleteFloorMs =
                Measure::timeMs([&] { Floors::rewrite(m_path, m_floorTarget, dropLastRecord); });
            if (r == 0)
                continue; // the warm-up
            add.command.push_back(addMs);
            add.floor.push_back(addFloorMs);
            change.command.push_back(changeMs);
            change.floor.push_back(changeFloorMs);
            del.command.push_back(deleteMs);
            del.floor.push_back(deleteFloorMs);
        }
        print("add", m_items, add);
        print("change", m_items, change);
        print("delete", m_items, del);
    }

    void searches()
    {
        const int hits = SampleCategory::recordsHoldingSearchWord(m_items);
        // Typed in capitals, so the command finds its hits only by ignoring case. The floor gets
        // the text already lowered and has only the file left to lower.
        const QString typed = SampleCategory::searchWord().toUpper();
        const QByteArray lowered = Cp1250::encode(LowerCase::lowered(typed));
        const Samples button = timePair(
            m_runs,
            [&] {
                // A fresh copy for each run, so a change the command makes to text does not carry
                // over.
                QString text = typed;
                searchIgnoringCase(m_session, m_presenter, m_ports, text);
                requireNoReport(m_ports, "search-button");
                require(m_presenter.itemList().count() == hits, "search by button found another count");
            },
            [&] {
                // The floor counts places and the command counts items, so the two agree only
                // while the sample holds the word once in each matching record.
                require(Floors::search(m_path, lowered, true) == hits, "search floor found another count");
            });
        print("search-button", m_items, button);

        const QString exact = SampleCategory::searchWord();
        const Samples enter = timePair(
            m_runs,
            [&] {
                searchMatchingCase(m_session, m_presenter, m_ports, exact);
                requireNoReport(m_ports, "search-enter");
                // The same count as when case is ignored, so the sample may hold the word in this
                // one spelling only.
                require(m_presenter.itemList().count() == hits, "search by Enter found another count");
            },
            [&] {
                require(Floors::search(m_path, Cp1250::encode(exact), false) == hits,
                        "search floor found another count");
            });
        print("search-enter", m_items, enter);
    }

    Session m_session;
    ItemListPresenter m_presenter;
    BenchPorts m_ports;
    QByteArray m_categoryFile;
    int m_items;
    int m_runs;
    QString m_path;
    QString m_floorTarget;
    double m_openMs = 0;
};

} // namespace

// runs has to be at least 1, because the medians are taken over that many samples.
void timeOperations(const QString &startDir, const QString &category, int items, int runs)
{
    CategoryBench(startDir, category, items, runs).run();
}
