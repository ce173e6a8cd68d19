#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// What keeps one row of a spreadsheet's CSV file from becoming an item.
struct CsvProblem {
    enum class Kind {
        // A row with no text in any field, between rows that have some.
        EmptyRow,
        EmptyName,
        UnknownCheckMark,
        ItemMarker,
        LineEnd,
        // A character Windows-1250 has no byte for.
        OutsideCodePage,
        // A quoted field that runs to the end of the file; nothing after its opening quote is read.
        UnclosedQuote,
    };

    Kind kind;
    // As the spreadsheet numbers its rows: the file's first row is row 1, a header row counted,
    // and a row whose quoted field holds line ends is one row.
    qsizetype row = 0;
    // 0 for the name, 1 for the check mark, 2 to 5 for the descriptions.
    int column = 0;
    // The check mark as read, or the character the code page lacks.
    QString text;

    bool operator==(const CsvProblem &other) const
    {
        return kind == other.kind && row == other.row && column == other.column && text == other.text;
    }
};

// A spreadsheet's CSV file read as a category: the rows as records of a category file.
struct CsvCategory {
    // The category file, each row a record "name¶flag", "d1¶d2", "d3¶d4" with CR LF line ends, the
    // flag "-1" or "0" and an empty description stored as one space; empty while a problem stands.
    QByteArray fileBytes;
    qsizetype records = 0;
    // The first problems in file order, as many as were asked for.
    QList<CsvProblem> problems;
    // Whether the file holds more problems than those.
    bool moreProblems = false;
};

// Reads a file of rows "name, check mark, description 1 to 4" in the dialect it was written in
// (CsvDialect), by RFC 4180: quoted fields, doubled quotes, separators and line ends inside quotes;
// rows end at CR LF, LF or CR, the last one's line end optional. Text after a closing quote joins
// the field as it stands. Missing columns are empty and columns past the sixth are ignored, so a
// spreadsheet may keep notes of its own there. Rows at the end that hold no text are not rows.
//
// The first row names the columns, and is skipped, when its check mark field is neither empty nor
// a check mark (CsvCheckMark): as an item it could only be refused. So the writer's own header
// ("Zaznaczona") and a spreadsheet's ("Tytuł;Stan;Uwagi") are skipped, and a first row that is an
// item is read as one.
namespace CsvReader
{

// Takes the file's bytes over, and writes the category file over them where it can, so a big file
// is not held twice.
CsvCategory read(QByteArray csv, int problemsKept);

} // namespace CsvReader
