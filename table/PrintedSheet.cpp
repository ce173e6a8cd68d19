/*
 * Measures and paints the printed table within one page area: title, date, headings, rows and page
 * number. The constructor works from the top down, since the title's line count sets where the
 * headings begin, the column widths set how the headings wrap, and the tallest heading sets where
 * the rows begin. Counting and painting both wrap a text with the same routine, font and width, so
 * the lines counted for paging are the lines painted.
 */
#include "table/PrintedSheet.h"

#include "table/TablePrinting.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace
{

const QString printedCheckMark = QString(QChar(0x2713));

const std::array<QString, PrintedSheet::columnCount> &printedHeadings()
{
    static const std::array<QString, PrintedSheet::columnCount> headings{
        QStringLiteral("Nazwa"),  QStringLiteral("Zaznaczona"), QStringLiteral("Opis 1"),
        QStringLiteral("Opis 2"), QStringLiteral("Opis 3"),     QStringLiteral("Opis 4")};
    return headings;
}

} // namespace

PrintedSheet::PrintedSheet(QPaintDevice &device, const QRectF &area, const QString &categoryName,
                           const QString &dateText)
    : m_device(device), m_area(area), m_dateText(dateText), m_titleFont(textFont(13, true)),
      m_headingFont(textFont(9, true)), m_cellFont(textFont(9)), m_footFont(textFont(8))
{
    m_padding = millimetres(0.8);
    // Needed before placeColumns, which adds the inset on both sides of the check column's
    // heading.
    m_inset = millimetres(1.2);
    placeColumns();

    const qreal dateWidth = QFontMetricsF(m_cellFont.font, &device).horizontalAdvance(m_dateText);
    // The title leaves room for the date and a gap of 8 mm, but gets at least half the width
    // however long the date is.
    m_title = wrapped(categoryName, m_titleFont,
                      std::max(m_area.width() - dateWidth - millimetres(8), m_area.width() / 2));
    m_headingTop = m_area.top() + m_title->lineCount() * m_titleFont.lineSpacing + millimetres(3);
    layOutHeadings();
    // Rows stop above the foot line, which keeps one line of its own font and a gap of 3 mm.
    m_bodyBottom = m_area.bottom() - m_footFont.lineSpacing - millimetres(3);
}

PrintedSheet::~PrintedSheet() = default;

// DejaVu Sans holds every Polish letter and the check mark, and the program's package brings it.
PrintedSheet::TextFont PrintedSheet::textFont(qreal points, bool bold) const
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    // Tied to the device, so the text is measured at the resolution it is painted at and not at
    // the screen's.
    const QFont drawn(font, &m_device);
    return {drawn, QFontMetricsF(drawn, &m_device).lineSpacing()};
}

qreal PrintedSheet::millimetres(qreal mm) const
{
    // At 254 dots to the inch one millimetre is 10 units. The horizontal resolution serves for
    // vertical lengths too.
    return mm * m_device.logicalDpiX() / 25.4;
}

void PrintedSheet::placeColumns()
{
    // The check column is as narrow as its heading; the name takes a little more of the rest than
    // each description, since a list is read by its names.
    const qreal checkWidth =
        QFontMetricsF(m_headingFont.font, &m_device).horizontalAdvance(printedHeadings()[1]) + 2 * m_inset +
        millimetres(1);
    // The rest is 5.25 shares: 525 units give the name 125 and each description 100. An area
    // narrower than the check column gives shares of 0, not negative ones.
    const qreal share = std::max<qreal>(m_area.width() - checkWidth, 0) / (1.25 + 4);
    const std::array<qreal, columnCount> widths{1.25 * share, checkWidth, share, share, share, share};
    qreal left = m_area.left();
    for (int column = 0; column < columnCount; ++column) {
        m_columns[column] = {left, widths[column]};
        left += widths[column];
    }
}

void PrintedSheet::layOutHeadings()
{
    int lines = 1;
    for (int column = 0; column < columnCount; ++column) {
        m_headings[column] =
            wrapped(printedHeadings()[column], m_headingFont, m_columns[column].width - 2 * m_inset);
        lines = std::max(lines, m_headings[column]->lineCount());
    }
    // The heading with the most lines decides the height, so the rule and the rows below clear all
    // of them.
    m_bodyTop = m_headingTop + lines * m_headingFont.lineSpacing + 2 * m_padding;
}

// Lines of at most width, one line spacing of the font apart; a word wider than a line is broken
// where the line ends, so no text is ever cut.
std::unique_ptr<QTextLayout> PrintedSheet::wrapped(const QString &text, const TextFont &font,
                                                   qreal width) const
{
    auto layout = std::make_unique<QTextLayout>(text, font.font, &m_device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->beginLayout();
    qreal y = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        // A column narrower than its two insets would otherwise ask for a negative width.
        line.setLineWidth(std::max<qreal>(width, 1));
        line.setPosition({0, y});
        y += font.lineSpacing;
    }
    layout->endLayout();
    return layout;
}

int PrintedSheet::lineCount(const ShownRow &row) const
{
    // A row whose texts are all empty still takes one line, which leaves room for its check mark.
    int lines = 1;
    const auto countLines = [&](const QString &text, const Column &place) {
        if (!text.isEmpty())
            lines = std::max(lines, wrapped(text, m_cellFont, place.width - 2 * m_inset)->lineCount());
    };
    countLines(row.name, m_columns[0]);
    // Descriptions begin at column 2, as column 1 holds the check mark and has no text to wrap.
    for (int n = 0; n < 4; ++n)
        countLines(row.descriptions[n], m_columns[n + 2]);
    return lines;
}

qreal PrintedSheet::rowHeight(int lines) const
{
    return lines * m_cellFont.lineSpacing + 2 * m_padding;
}

int PrintedSheet::linesFitting(qreal height) const
{
    // The reverse of rowHeight, rounded down: with a spacing of 10 and a padding of 2, a height of
    // 37 leaves 33 and so 3 lines. A height smaller than the padding gives 0.
    return std::max(0, static_cast<int>((height - 2 * m_padding) / m_cellFont.lineSpacing));
}

void PrintedSheet::paintFrame(QPainter &painter, int page, int pageCount) const
{
    painter.setPen(Qt::black);
    m_title->draw(&painter, m_area.topLeft());
    painter.setFont(m_cellFont.font);
    const QFontMetricsF cellMetrics(m_cellFont.font, &m_device);
    // drawText takes a baseline, so the title font's ascent, not the date's own, puts the date
    // level with the title's first line.
    painter.drawText(QPointF(m_area.right() - cellMetrics.horizontalAdvance(m_dateText),
                             m_area.top() + QFontMetricsF(m_titleFont.font, &m_device).ascent()),
                     m_dateText);
    for (int column = 0; column < columnCount; ++column)
        m_headings[column]->draw(&painter, {m_columns[column].left + m_inset, m_headingTop + m_padding});

    painter.setPen(QPen(Qt::black, millimetres(0.35)));
    // The rule lies 1 mm above the headings, inside the 3 mm gap left under the title.
    painter.drawLine(QPointF(m_area.left(), m_headingTop - millimetres(1)),
                     QPointF(m_area.right(), m_headingTop - millimetres(1)));
    painter.setPen(QPen(Qt::black, millimetres(0.25)));
    painter.drawLine(QPointF(m_area.left(), m_bodyTop), QPointF(m_area.right(), m_bodyTop));

    painter.setPen(Qt::black);
    painter.setFont(m_footFont.font);
    const QString foot = QStringLiteral("Strona %1 z %2").arg(page).arg(pageCount);
    const QFontMetricsF footMetrics(m_footFont.font, &m_device);
    // Raised by the descent, so the tails of letters stay inside the area.
    painter.drawText(QPointF(m_area.center().x() - footMetrics.horizontalAdvance(foot) / 2,
                             m_area.bottom() - footMetrics.descent()),
                     foot);
}

qreal PrintedSheet::paintRow(QPainter &painter, const ShownRow &row, int first, int last, qreal top) const
{
    painter.setPen(Qt::black);
    const qreal textTop = top + m_padding - first * m_cellFont.lineSpacing;
    // The piece is at least one line high, even when no text reaches line first.
    int end = first + 1;
    const auto paintLines = [&](const QString &text, const Column &place) {
        const auto layout = wrapped(text, m_cellFont, place.width - 2 * m_inset);
        // last is one past the last line wanted. A text that ends sooner stops at its own end, and
        // one that ended before first paints nothing.
        const int shownEnd = std::min(last, layout->lineCount());
        end = std::max(end, shownEnd);
        for (int line = first; line < shownEnd; ++line)
            layout->lineAt(line).draw(&painter, {place.left + m_inset, textTop});
    };
    if (!row.name.isEmpty())
        paintLines(row.name, m_columns[0]);
    for (int n = 0; n < 4; ++n) {
        if (!row.descriptions[n].isEmpty())
            paintLines(row.descriptions[n], m_columns[n + 2]);
    }
    // The mark belongs to the row's first line, so a row carried over to another page does not
    // show it again.
    if (row.checked && first == 0) {
        painter.setFont(m_cellFont.font);
        const QFontMetricsF metrics(m_cellFont.font, &m_device);
        const Column &place = m_columns[1];
        painter.drawText(QPointF(place.left + (place.width - metrics.horizontalAdvance(printedCheckMark)) / 2,
                                 textTop + metrics.ascent()),
                         printedCheckMark);
    }
    // Goes by the lines really painted, so a last beyond the end of the row adds no empty space.
    // The height returned includes the padding and tells where the next row's top is.
    const qreal height = rowHeight(end - first);
    painter.setPen(QPen(QColor(150, 150, 150), millimetres(0.1)));
    painter.drawLine(QPointF(m_area.left(), top + height), QPointF(m_area.right(), top + height));
    return height;
}
