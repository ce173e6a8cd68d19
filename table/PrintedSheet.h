#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

#include <array>
#include <memory>

class QPaintDevice;
class QPainter;
class QTextLayout;
struct ShownRow;

// The printed table on one size of page, in the device's pixels: the header with the category's
// name and the date, the column headers, the rows' wrapped texts and the page number at the foot.
// Every row line is as tall as every other, so a row's height follows from its count of lines.
class PrintedSheet
{
public:
    static constexpr int columnCount = 6;

    // area: the printable part of the page, as a painter on the device sees it.
    PrintedSheet(QPaintDevice &device, const QRectF &area, const QString &categoryName,
                 const QString &dateText);
    ~PrintedSheet();

    qreal bodyTop() const { return m_bodyTop; }
    qreal bodyHeight() const { return m_bodyBottom - m_bodyTop; }

    // The lines the row's texts take in their columns: those of its longest.
    int lineCount(const ShownRow &row) const;
    qreal rowHeight(int lines) const;
    // The most lines of one row that fit in height, maybe none.
    int linesFitting(qreal height) const;

    void paintFrame(QPainter &painter, int page, int pageCount) const;
    // Paints the row's lines from first up to before last (or its end) with their top at top, and
    // gives the height they took.
    qreal paintRow(QPainter &painter, const ShownRow &row, int first, int last, qreal top) const;

private:
    struct Column {
        qreal left = 0;
        qreal width = 0;
    };
    // A font as the device draws it, with the distance of its lines.
    struct TextFont {
        QFont font;
        qreal lineSpacing = 0;
    };

    qreal millimetres(qreal mm) const;
    void placeColumns();
    void layOutHeadings();
    TextFont textFont(qreal points, bool bold = false) const;
    std::unique_ptr<QTextLayout> wrapped(const QString &text, const TextFont &font, qreal width) const;

    QPaintDevice &m_device;
    QRectF m_area;
    QString m_dateText;
    TextFont m_titleFont;
    TextFont m_headingFont;
    TextFont m_cellFont;
    TextFont m_footFont;
    qreal m_padding = 0;
    qreal m_inset = 0;
    std::array<Column, columnCount> m_columns{};
    // Laid out once, painted on every page.
    std::unique_ptr<QTextLayout> m_title;
    std::array<std::unique_ptr<QTextLayout>, columnCount> m_headings;
    qreal m_headingTop = 0;
    qreal m_bodyTop = 0;
    qreal m_bodyBottom = 0;
};
