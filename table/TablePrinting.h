#pragma once

#include "table/ShownRow.h"

#include <QString>

#include <array>
#include <functional>

class Ports;
class QDate;
class QPrinter;
class QWidget;

// What is printed: the rows shown, in the order shown.
struct PrintedTable {
    QString categoryName;
    qsizetype rowCount = 0;
    std::function<ShownRow(qsizetype row)> rowAt;
};

// The page the table is laid out for until the person picks another: A4 across, narrow margins, the
// category's name as the document's (a print job's name, a PDF file's title and default name).
void prepareTablePrinter(QPrinter &printer, const PrintedTable &table);

// Lays the table out on the printer's pages and paints them: a header with the category's name and
// the date on every page, the six columns with long texts wrapped, "Strona N z M" at the foot.
// Each row is asked for twice, once to measure and once to paint, so no page is held.
void paintTable(QPrinter &printer, const PrintedTable &table, const QDate &date);

// "Drukuj…": the print preview over parent, printing through the desktop's print dialog (where
// "print to file" gives a PDF). Pages the printer refuses are reported through ports.
void printTable(QWidget *parent, const PrintedTable &table, Ports &ports);
