/*
 * Prints the table through a preview that asks for its pages whenever it needs them. Each request
 * lays the table out afresh for the printer's present page: the sheet measures the rows, the page
 * starts are worked out from it, and the chosen pages are painted from one start to the next. A
 * row too tall for the rest of a page can thus go on over the next one.
 */
#include "table/TablePrinting.h"

#include "core/Ports.h"
#include "table/PrintedPages.h"
#include "table/PrintedSheet.h"

#include <QDate>
#include <QGuiApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrintPreviewDialog>
#include <QScreen>

#include <limits>

namespace
{

// A printer or file the print dialog accepted can still refuse the pages, as a full disk does.
void reportPrintingError(Ports &ports, const QPrinter &printer)
{
    const QString where =
        printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    ports.reportError(QStringLiteral("Nie można drukować na \"%1\"").arg(where));
}

void paintPrintedPage(QPainter &painter, const PrintedSheet &sheet, const PrintedTable &table,
                      const std::vector<PageStart> &starts, int page)
{
    const int pageCount = static_cast<int>(starts.size());
    sheet.paintFrame(painter, page + 1, pageCount);
    const PageStart from = starts[page];
    const PageStart to = page + 1 < pageCount ? starts[page + 1] : PageStart{table.rowCount, 0};
    qreal top = sheet.bodyTop();
    for (qsizetype row = from.row; row < to.row || (row == to.row && to.line > 0); ++row) {
        const int first = row == from.row ? from.line : 0;
        const int last = row == to.row ? to.line : std::numeric_limits<int>::max();
        top += sheet.paintRow(painter, table.rowAt(row), first, last, top);
    }
}

} // namespace

void prepareTablePrinter(QPrinter &printer, const PrintedTable &table)
{
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                      QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
    printer.setDocName(table.categoryName);
    printer.setCreator(QStringLiteral("Kwib 2"));
}

void paintTable(QPrinter &printer, const PrintedTable &table, const QDate &date)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    // The painter's origin is already the corner of the printable area, so only the size is taken
    // from the page; keeping its position would count the margins twice.
    const PrintedSheet sheet(printer, QRectF(QPointF(0, 0), page.size()), table.categoryName,
                             QLocale(QLocale::Polish, QLocale::Poland).toString(date, QLocale::LongFormat));
    const std::vector<PageStart> starts = printedPageStarts(table, sheet);
    const int pageCount = static_cast<int>(starts.size());
    const QPageRanges chosen = printer.pageRanges();
    // A PDF file holds no count of copies: each is painted, page by page or the whole set over.
    const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    // For three pages in two copies, collated gives 1 2 3 1 2 3 and uncollated 1 1 2 2 3 3.
    const int setCopies = printer.collateCopies() ? copies : 1;
    const int pageCopies = printer.collateCopies() ? 1 : copies;
    bool anyPainted = false;
    for (int set = 0; set < setCopies; ++set) {
        for (int page = 0; page < pageCount; ++page) {
            // An empty range means the whole table. Ranges count pages from 1, and a page left out
            // still counts in the total at the foot.
            if (!chosen.isEmpty() && !chosen.contains(page + 1))
                continue;
            for (int copy = 0; copy < pageCopies; ++copy) {
                // The printer starts with a page open, so a new one is asked for only after
                // something was painted. Going by the page number instead would put a blank sheet
                // before a range that starts at page 3.
                if (anyPainted && !printer.newPage())
                    return;
                anyPainted = true;
                paintPrintedPage(painter, sheet, table, starts, page);
            }
        }
    }
}

void printTable(QWidget *parent, const PrintedTable &table, Ports &ports)
{
    QPrinter printer(QPrinter::HighResolution);
    prepareTablePrinter(printer, table);
    const QDate today = QDate::currentDate();
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("printPreview"));
    preview.setWindowTitle(QStringLiteral("Podgląd wydruku: %1").arg(table.categoryName));
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        preview.resize(screen->availableSize() * 4 / 5);
    // The preview and the actual printing both come through here, with the date taken once so that
    // they agree even past midnight.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter *target) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        paintTable(*target, table, today);
        QGuiApplication::restoreOverrideCursor();
        // paintTable returns nothing, so a failure is read from the printer's state, once the
        // painter has ended.
        if (target->printerState() == QPrinter::Error)
            reportPrintingError(ports, *target);
    });
    preview.exec();
}
