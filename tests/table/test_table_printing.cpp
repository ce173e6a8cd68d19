/*
 * Prints tables to a PDF in a temporary folder and checks what pdftotext reads back, either as
 * text laid out page by page or as words with their boxes. Rows go from RowsToPrint through the
 * callback of its PrintedTable to paintTable, on a printer that prepareTablePrinter has set up and
 * a test's own setup may then change. The printing day is fixed, so the header reads the same on
 * any day. When the PDF cannot be read, a warning is logged and the text is empty, which leaves no
 * pages and fails the page counts in the tests.
 */
#include "table/TablePrinting.h"
#include "TestMain.h"

#include <QDate>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <vector>

namespace
{

// A Tuesday with a one-digit day: the header has to read "wtorek, 5 marca 2024", without a leading
// zero.
const QDate printingDay(2024, 3, 5);
// The header test repeats this text inside its own pattern, so the two have to change together.
const QString printedCategory = QStringLiteral("Książki źródłowe");
// Tests count this sign in the whole printed text, so no name or description in them may contain
// it.
const QString printedMark = QString(QChar(0x2713));

// The rows a test prints, kept while the table reads them.
struct RowsToPrint {
    std::vector<ShownRow> rows;

    PrintedTable table() const
    {
        // The callback keeps a pointer to this object, so the object has to outlive the table and
        // stay where it is. The row count is taken now; rows added later would not be printed.
        return {printedCategory, static_cast<qsizetype>(rows.size()),
                [this](qsizetype row) { return rows.at(static_cast<size_t>(row)); }};
    }
};

ShownRow shownRowOf(const QString &name, bool checked = false,
                    const std::array<QString, 4> &descriptions = {})
{
    return {name, checked, descriptions};
}

// Numbers are padded to three digits, as in "Pozycja 007", so up to 999 rows no name is the
// beginning of another.
RowsToPrint numberedRows(int count)
{
    RowsToPrint printed;
    for (int n = 1; n <= count; ++n)
        printed.rows.push_back(shownRowOf(QStringLiteral("Pozycja %1").arg(n, 3, 10, QLatin1Char('0'))));
    return printed;
}

using PrinterSetup = std::function<void(QPrinter &)>;

// The table printed to a PDF file as the person gets it, read back by pdftotext with the options.
QString printedPdfRead(const PrintedTable &table, const QStringList &options, const PrinterSetup &setup = {})
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("table.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    prepareTablePrinter(printer, table);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    // The test's setup comes after prepareTablePrinter, so that its orientation, page range or
    // copies replace what the preparation chose, and before painting, which lays the pages out by
    // them.
    if (setup)
        setup(printer);
    paintTable(printer, table, printingDay);

    QProcess reader;
    // The lone "-" in place of an output file makes pdftotext write to standard output, where the
    // text is collected below.
    reader.start(QStringLiteral("pdftotext"), QStringList(options) << file << QStringLiteral("-"));
    // The wait also fails when the program could not be started at all. The exit code means
    // something only after a normal exit, so the status is looked at first.
    if (!reader.waitForFinished(120000) || reader.exitStatus() != QProcess::NormalExit ||
        reader.exitCode() != 0) {
        qWarning("pdftotext (poppler-utils) did not read %s: %s %s", qPrintable(file),
                 qPrintable(reader.errorString()), reader.readAllStandardError().constData());
        return {};
    }
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// The printed text laid out as on paper, one text a page.
QStringList printedPdfPages(const PrintedTable &table, const PrinterSetup &setup = {})
{
    // Two pages come as "a", form feed, "b", form feed, and split into "a", "b" and an empty text,
    // which is dropped. An unreadable PDF gives one empty text, so dropping it leaves an empty
    // list.
    QStringList pages = printedPdfRead(table, {QStringLiteral("-layout")}, setup).split(u'\f');
    // Every page ends in a form feed, the last one too.
    pages.removeLast();
    return pages;
}

struct PrintedWord {
    QString text;
    QRectF box;
};

struct PrintedPage {
    QSizeF size;
    QList<PrintedWord> words;
};

// Every printed word where it stands on its page, in points from the page's top left corner.
QList<PrintedPage> printedPdfWords(const PrintedTable &table, const PrinterSetup &setup = {})
{
    // One pattern with two alternatives: groups 1 and 2 are a page's width and height, groups 3 to
    // 6 a word's left, top, right and bottom, group 7 its text. The text is taken as it stands in
    // the markup, with entities left undecoded.
    static const QRegularExpression pageOrWord(QStringLiteral(
        "<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
        "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<PrintedPage> pages;
    const QString boxes = printedPdfRead(table, {QStringLiteral("-bbox")}, setup);
    for (const QRegularExpressionMatch &match : pageOrWord.globalMatch(boxes)) {
        // Group 1 is filled just for a page tag, so its length tells the two alternatives apart.
        // Words follow the tag of their page and therefore belong to the last page added; a word
        // ahead of any page is passed over.
        if (match.capturedLength(1) > 0)
            pages.append({{match.captured(1).toDouble(), match.captured(2).toDouble()}, {}});
        else if (!pages.isEmpty())
            pages.last().words.append(
                {match.captured(7),
                 QRectF(QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()),
                        QPointF(match.captured(5).toDouble(), match.captured(6).toDouble()))});
    }
    return pages;
}

QStringList printedLines(const QString &page)
{
    QStringList lines;
    for (const QString &line : page.split(u'\n')) {
        if (!line.trimmed().isEmpty())
            lines.append(line);
    }
    return lines;
}

// Takes out line breaks as well as spaces, so a text wrapped over several lines can be compared
// whole with its source.
QString withoutPrintedSpaces(const QString &text)
{
    QString result;
    for (const QChar c : text) {
        if (!c.isSpace())
            result.append(c);
    }
    return result;
}

// Whether the parts stand in the text one after another, whatever lies between them.
bool standInOrder(const QString &text, const QStringList &parts)
{
    qsizetype from = 0;
    for (const QString &part : parts) {
        // The search goes on after the end of the last match, so parts cannot overlap and a
        // repeated part needs a second place: "a", "b", "a" are found in "a b a" at 0, 2 and 4.
        from = text.indexOf(part, from);
        if (from < 0) {
            qWarning("\"%s\" missing or out of order", qPrintable(part));
            return false;
        }
        from += part.size();
    }
    return true;
}

// Distinct words, none a part of another: "ząb0001 ząb0002 …".
QString numberedWords(int count)
{
    // A count of 0 gives an empty text, which the margin test uses for some of its descriptions.
    QStringList words;
    for (int n = 1; n <= count; ++n)
        words.append(QStringLiteral("ząb%1").arg(n, 4, 10, QLatin1Char('0')));
    return words.join(u' ');
}

// Any number of spaces may part the headings, since the laid-out text widens the gaps with the
// columns. The pattern is not tied to the line's ends, so an indented line matches too.
const QRegularExpression
    printedHeadingsLine(QStringLiteral("Nazwa +Zaznaczona +Opis 1 +Opis 2 +Opis 3 +Opis 4"));

} // namespace

class TestTablePrinting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyPageHasTheHeaderTheColumnsAndItsNumber()
    {
        const RowsToPrint printed = numberedRows(100);
        const QStringList pages = printedPdfPages(printed.table());
        // Three pages at least, so that a first, a last and one in between are all checked.
        QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
        for (int page = 0; page < pages.size(); ++page) {
            const QStringList lines = printedLines(pages[page]);
            QVERIFY(lines.size() >= 3);
            QVERIFY2(QRegularExpression(QStringLiteral("^Książki źródłowe +wtorek, 5 marca 2024$"))
                         .match(lines.first().trimmed())
                         .hasMatch(),
                     qPrintable(lines.first()));
            QVERIFY2(printedHeadingsLine.match(lines[1]).hasMatch(), qPrintable(lines[1]));
            QCOMPARE(lines.last().trimmed(),
                     QStringLiteral("Strona %1 z %2").arg(page + 1).arg(pages.size()));
        }
    }

    void everyRowIsPrintedOnceInTheGivenOrder()
    {
        // Backwards and unsorted, as a table sorted by a description shows them.
        const QStringList words{QStringLiteral("źdźbło"), QStringLiteral("Gęś"), QStringLiteral("ŻÓŁĆ"),
                                QStringLiteral("Ślązak"), QStringLiteral("ćma"), QStringLiteral("Ąb")};
        RowsToPrint printed;
        for (int n = 90; n >= 1; --n) {
            const QString number = QString::number(n);
            // For n = 90 the row is "Łódź 090", ticked, with "źdźbło90", "Gęś90", "ŻÓŁĆ90" and
            // "Ślązak90"; for 89 it starts with "Ąb89" and has no tick. Neighbouring rows thus
            // differ in every description.
            printed.rows.push_back(shownRowOf(QStringLiteral("Łódź %1").arg(n, 3, 10, QLatin1Char('0')),
                                              n % 3 == 0,
                                              {words[n % 6] + number, words[(n + 1) % 6] + number,
                                               words[(n + 2) % 6] + number, words[(n + 3) % 6] + number}));
        }
        const QStringList pages = printedPdfPages(printed.table());
        QVERIFY(pages.size() > 1);
        const QString all = pages.join(u'\n');
        // Of the numbers 1 to 90, 30 divide by 3.
        QCOMPARE(all.count(printedMark), qsizetype(30));

        QStringList lines;
        for (const QString &page : pages)
            lines += printedLines(page);
        int previous = -1;
        for (const ShownRow &row : printed.rows) {
            // Checked before the search below, so the name is known to be there when the found
            // line is read.
            QCOMPARE(all.count(row.name), qsizetype(1));
            const auto line = std::find_if(lines.cbegin(), lines.cend(),
                                           [&](const QString &text) { return text.contains(row.name); });
            const int at = static_cast<int>(line - lines.cbegin());
            // Strictly greater, so two rows cannot share a line; starting from -1 lets the first
            // row stand on any line.
            QVERIFY2(at > previous, qPrintable(row.name));
            previous = at;
            // Name and descriptions are looked for on one line, which holds as long as these short
            // texts fit their columns without wrapping.
            QVERIFY2(standInOrder(*line, {row.name, row.descriptions[0], row.descriptions[1],
                                          row.descriptions[2], row.descriptions[3]}),
                     qPrintable(*line));
            QCOMPARE(line->contains(printedMark), row.checked);
        }
    }

    void longTextsWrapWholeInTheirColumns_data()
    {
        // Counts the table's columns from 0: the name, the tick, then the four descriptions as 2
        // to 5. Column 1 has no text and must not be used here, as it would give a description
        // index of -1.
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPageLayout::Orientation>("orientation");
        const auto across = QPageLayout::Landscape;
        QTest::newRow("name") << 0 << numberedWords(25) << across;
        QTest::newRow("first description") << 2 << numberedWords(40) << across;
        QTest::newRow("last description") << 5 << numberedWords(40) << across;
        QTest::newRow("description upright") << 3 << numberedWords(40) << QPageLayout::Portrait;
        // A word of 120 letters without a space, which can fit the column only when it is broken
        // inside the word.
        QTest::newRow("word wider than the name column")
            << 0 << QStringLiteral("ŻółwieĄćęŁńÓśŹż").repeated(8) << across;
        QTest::newRow("word wider than a description column")
            << 4 << QStringLiteral("ŻółwieĄćęŁńÓśŹż").repeated(6) << across;
    }

    void longTextsWrapWholeInTheirColumns()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QPageLayout::Orientation, orientation);
        RowsToPrint printed;
        ShownRow row;
        (column == 0 ? row.name : row.descriptions[column - 2]) = text;
        printed.rows = {row, shownRowOf(QStringLiteral("Następna"))};

        const QStringList pages = printedPdfPages(
            printed.table(), [&](QPrinter &printer) { printer.setPageOrientation(orientation); });
        // On a single page no header or foot comes between the lines of the wrapped text.
        QCOMPARE(pages.size(), 1);
        // Nothing else shares the row, so the text stands whole once the wrapping is taken out.
        QVERIFY(standInOrder(withoutPrintedSpaces(pages[0]),
                             {withoutPrintedSpaces(text), QStringLiteral("Następna")}));
        // No line holds the whole text, which shows that it was wrapped; the check above shows
        // that nothing was lost by it.
        for (const QString &line : printedLines(pages[0]))
            QVERIFY2(!withoutPrintedSpaces(line).contains(withoutPrintedSpaces(text)), qPrintable(line));
    }

    void aRowTallerThanAPageGoesOnOverTheNextPages()
    {
        const QString tall = numberedWords(500);
        RowsToPrint printed;
        printed.rows = {shownRowOf(QStringLiteral("Przed")),
                        shownRowOf(QStringLiteral("Wysoka"), true, {QString(), tall, QString(), QString()}),
                        shownRowOf(QStringLiteral("Po"))};
        const QStringList pages = printedPdfPages(printed.table());
        // At least three pages mean that the tall row crosses more than one page break.
        QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
        const QString all = pages.join(u'\n');
        QVERIFY(standInOrder(all,
                             QStringList{QStringLiteral("Przed"), QStringLiteral("Wysoka")} + tall.split(u' ')
                                 << QStringLiteral("Po")));
        // Once each: a line at a page break is neither left out nor printed again at the top of
        // the next page.
        for (const QString &word : tall.split(u' '))
            QCOMPARE(all.count(word), qsizetype(1));
        // The tick belongs to the row, so the parts carried over to later pages do not show it
        // again.
        QCOMPARE(all.count(printedMark), qsizetype(1));
        for (int page = 0; page < pages.size(); ++page) {
            const QStringList lines = printedLines(pages[page]);
            QVERIFY(lines[0].contains(printedCategory));
            QVERIFY(printedHeadingsLine.match(lines[1]).hasMatch());
            QCOMPARE(lines.last().trimmed(),
                     QStringLiteral("Strona %1 z %2").arg(page + 1).arg(pages.size()));
        }
    }

    void nothingGoesPastTheMarginsOrIntoTheFoot_data()
    {
        QTest::addColumn<QPageLayout::Orientation>("orientation");
        QTest::newRow("across") << QPageLayout::Landscape;
        QTest::newRow("upright") << QPageLayout::Portrait;
    }

    void nothingGoesPastTheMarginsOrIntoTheFoot()
    {
        QFETCH(QPageLayout::Orientation, orientation);
        RowsToPrint printed;
        for (int n = 1; n <= 120; ++n) {
            // Every seventh name is one long word of 2 to 6 repeats: row 7 has 7 % 5 + 2 = 4 of
            // them, row 14 has 6.
            ShownRow row = shownRowOf(n % 7 == 0 ? QStringLiteral("Długiewyrazy").repeated(n % 5 + 2)
                                                 : QStringLiteral("Pozycja %1").arg(n),
                                      n % 2 == 0);
            // Gives 0 to 12 words: row 1 has 3, 4, 5 and 6 words in its descriptions, while in row
            // 13 all four are empty. Row heights therefore vary where the pages break.
            for (int d = 0; d < 4; ++d)
                row.descriptions[d] = numberedWords((n * (d + 3)) % 13);
            if (n == 50)
                row.descriptions[3] = numberedWords(400);
            printed.rows.push_back(row);
        }
        const QList<PrintedPage> pages = printedPdfWords(
            printed.table(), [&](QPrinter &printer) { printer.setPageOrientation(orientation); });
        QVERIFY(pages.size() > 3);
        // The margins are 12 mm; a glyph's box may stand a little beyond its advance.
        const qreal margin = 12 / 25.4 * 72 - 1;
        for (const PrintedPage &page : pages) {
            const QRectF inside = QRectF(QPointF(0, 0), page.size).adjusted(margin, margin, -margin, -margin);
            // The rows and the header do not contain the word "Strona" here, so the first one
            // found is the foot's.
            const auto foot =
                std::find_if(page.words.cbegin(), page.words.cend(),
                             [](const PrintedWord &word) { return word.text == QStringLiteral("Strona"); });
            QVERIFY(foot != page.words.cend());
            for (const PrintedWord &word : page.words) {
                // The second check takes just the words that start above the foot, which leaves
                // out the foot itself; 72 / 25.4 is about 2.83 points, one millimetre.
                QVERIFY2(inside.contains(word.box), qPrintable(word.text));
                // Rows keep clear of the foot by a millimetre at least.
                if (word.box.top() < foot->box.top())
                    QVERIFY2(word.box.bottom() < foot->box.top() - 72 / 25.4, qPrintable(word.text));
            }
        }
    }

    void anEmptyTablePrintsOnePage()
    {
        // The temporary rows live to the end of this statement, so the table's callback stays
        // valid while the PDF is made.
        const QStringList pages = printedPdfPages(RowsToPrint().table());
        QCOMPARE(pages.size(), 1);
        const QStringList lines = printedLines(pages[0]);
        // The header, the column headings and the foot, with nothing between them.
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines[0].contains(printedCategory) &&
                     lines[0].contains(QStringLiteral("wtorek, 5 marca 2024")),
                 qPrintable(lines[0]));
        QVERIFY(printedHeadingsLine.match(lines[1]).hasMatch());
        QCOMPARE(lines[2].trimmed(), QStringLiteral("Strona 1 z 1"));
    }

    void onlyTheChosenPagesAndCopiesArePrinted_data()
    {
        QTest::addColumn<int>("fromPage");
        QTest::addColumn<int>("toPage");
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("collated");
        // The page numbers in the order they have to come out: collated copies repeat the whole
        // set, the others repeat each page before the next.
        QTest::addColumn<QList<int>>("printedPages");
        QTest::newRow("pages 2 to 3") << 2 << 3 << 1 << true << QList<int>{2, 3};
        QTest::newRow("two sets of pages 1 to 2") << 1 << 2 << 2 << true << QList<int>{1, 2, 1, 2};
        QTest::newRow("each of pages 1 to 2 twice") << 1 << 2 << 2 << false << QList<int>{1, 1, 2, 2};
    }

    void onlyTheChosenPagesAndCopiesArePrinted()
    {
        QFETCH(int, fromPage);
        QFETCH(int, toPage);
        QFETCH(int, copies);
        QFETCH(bool, collated);
        QFETCH(QList<int>, printedPages);
        const RowsToPrint printed = numberedRows(150);
        const QStringList pages = printedPdfPages(printed.table(), [&](QPrinter &printer) {
            printer.setFromTo(fromPage, toPage);
            printer.setCopyCount(copies);
            printer.setCollateCopies(collated);
        });
        // The same table printed whole serves as the pattern for the pages of the partial
        // printing.
        const QStringList allPages = printedPdfPages(printed.table());
        QVERIFY(allPages.size() > 3);
        QList<int> numbers;
        for (const QString &page : pages) {
            const QString foot = printedLines(page).last().trimmed();
            const QRegularExpressionMatch match =
                QRegularExpression(QStringLiteral("^Strona (\\d+) z (\\d+)$")).match(foot);
            QVERIFY2(match.hasMatch(), qPrintable(foot));
            // The foot gives the number of pages in the whole table, even when only two of them
            // are printed.
            QCOMPARE(match.captured(2).toInt(), allPages.size());
            numbers.append(match.captured(1).toInt());
            // The foot counts from 1 and the list from 0. A page printed alone has to be the same,
            // text for text, as in the full printing.
            QCOMPARE(page, allPages[numbers.last() - 1]);
        }
        QCOMPARE(numbers, printedPages);
    }
};

KWIB_TEST_MAIN(TestTablePrinting)
#include "test_table_printing.moc"
