// Times the commands on categories of 1,000, 10,000 and 100,000 items (or only the size given with
// --items N) against the least work each needs, the memory an open category of the largest size
// holds, searching 100,000 and 1,000,000 items (or N) spread over 20 categories, the memory of
// searching about 1 GB (or N items) over 100 categories, opening a category of one 10 MB record in
// the real window and changing it in the change dialog, the category of the largest size as a table
// (opened, sorted, filtered, saved as CSV, and the memory it holds), and the program's start. Prints
// one line per operation and size.

#include "bench/CollectionMemory.h"
#include "bench/CollectionTimings.h"
#include "bench/CsvTimings.h"
#include "bench/FormattedExportRow.h"
#include "bench/LongLinesWindow.h"
#include "bench/MemoryProbe.h"
#include "bench/OperationTimings.h"
#include "bench/SampleCategory.h"
#include "bench/StartTimings.h"
#include "bench/TableMemory.h"
#include "bench/TableTimings.h"

#include <cstdio>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace
{

constexpr int Runs = 7;
constexpr int MemoryRuns = 3;
// Starts are short, so more of them.
constexpr int StartRuns = 15;
const QString Category = QStringLiteral("Książki");
const QString EmptyCategory = QStringLiteral("Pusta");

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A start directory of its own per size, holding the sample category and an empty one.
QString makeStartDir(const QString &root, int items)
{
    const QString startDir = root + QStringLiteral("/start-") + QString::number(items);
    const QString kat = startDir + QStringLiteral("/Kat");
    if (!QDir().mkpath(kat) ||
        !writeFile(kat + u'/' + Category + QStringLiteral(".kw"), SampleCategory::fileBytes(items)) ||
        !writeFile(kat + u'/' + EmptyCategory + QStringLiteral(".kw"), {}))
        return {};
    return startDir;
}

} // namespace

int main(int argc, char *argv[])
{
    if (LongLinesWindow::isChildCall(argc, argv))
        return LongLinesWindow::runChild(argc, argv);
    if (StartTimings::isChildCall(argc, argv))
        return StartTimings::runChild(argc, argv);
    if (TableTimings::isChildCall(argc, argv))
        return TableTimings::runChild(argc, argv);
    if (TableMemory::isChildCall(argc, argv))
        return TableMemory::runChild(argc, argv);
    QCoreApplication app(argc, argv);
    if (MemoryProbe::isChildCall(app.arguments()))
        return MemoryProbe::runChild(app.arguments());
    if (CollectionMemory::isChildCall(app.arguments()))
        return CollectionMemory::runChild(app.arguments());
    if (FormattedExportRow::isChildCall(app.arguments()))
        return FormattedExportRow::runChild(app.arguments());

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times every command of Kwib 2 against its floor."));
    parser.addHelpOption();
    const QCommandLineOption itemsOption(QStringLiteral("items"),
                                         QStringLiteral("Times categories of <count> items only."),
                                         QStringLiteral("count"));
    parser.addOption(itemsOption);
    parser.process(app);
    QList<int> sizes{1000, 10000, 100000};
    QList<int> collectionSizes{100000, 1000000};
    int searchMemoryItems = CollectionMemory::itemsInOneGigabyte();
    if (parser.isSet(itemsOption)) {
        bool ok = false;
        const int items = parser.value(itemsOption).toInt(&ok);
        if (!ok || items < 1) {
            std::fprintf(stderr, "kwib-bench: --items takes a whole number of at least 1\n");
            return 2;
        }
        sizes = {items};
        collectionSizes = {items};
        searchMemoryItems = items;
    }

    QTemporaryDir root;
    if (!root.isValid()) {
        std::fprintf(stderr, "kwib-bench: cannot create a temporary directory\n");
        return 1;
    }
    QString largest;
    int largestItems = 0;
    for (const int items : sizes) {
        const QString startDir = makeStartDir(root.path(), items);
        if (startDir.isEmpty()) {
            std::fprintf(stderr, "kwib-bench: cannot write the sample categories\n");
            return 1;
        }
        timeOperations(startDir, Category, items, Runs);
        CsvTimings::report(startDir, items, Runs);
        largest = startDir;
        largestItems = items;
    }
    for (const int items : collectionSizes)
        CollectionTimings::report(root.path(), items, Runs);
    MemoryProbe::report(largest, Category, EmptyCategory, largestItems, MemoryRuns);
    TableTimings::report(largest, Category, largestItems, Runs);
    TableMemory::report(largest, Category, EmptyCategory, largestItems, MemoryRuns);
    CollectionMemory::report(root.path(), searchMemoryItems, MemoryRuns);
    LongLinesWindow::report(root.path(), Runs);
    StartTimings::report(largest, StartRuns);
    return 0;
}
