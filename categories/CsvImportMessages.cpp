/*
 * Builds the Polish texts that end a CSV import: a list of problems, one line each, or the count
 * of items imported. Row and column numbers come from the CsvProblem records, and text taken from
 * a check mark cell is flattened and shortened first, so one odd cell cannot stretch the message.
 */
#include "categories/CsvImportMessages.h"

#include "format/CsvReader.h"

#include <QStringList>

namespace
{

// A check mark shown in a message: one line, and short, whatever the cell held.
constexpr qsizetype kShownCheckMarkLength = 30;

QString shownCheckMark(QString text)
{
    for (QChar &c : text) {
        if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
    }
    // The ellipsis counts towards the limit: 31 characters become 29 and the ellipsis, while 30
    // stay as they are.
    if (text.size() > kShownCheckMarkLength)
        text = text.left(kShownCheckMarkLength - 1) + u'…';
    return text;
}

// Columns count from 0, and descriptions are numbered from 1 after the name and the check mark, so
// column 2 is "opis 1".
QString columnName(int column)
{
    switch (column) {
    case 0:
        return QStringLiteral("nazwa");
    case 1:
        return QStringLiteral("zaznaczenie");
    default:
        return QStringLiteral("opis %1").arg(column - 1);
    }
}

QString problemLine(const CsvProblem &problem)
{
    const QString row = QStringLiteral("Wiersz %1").arg(problem.row);
    const QString field = QStringLiteral("Wiersz %1, %2").arg(problem.row).arg(columnName(problem.column));
    // Problems of a whole row, or of a column the text itself makes plain, start with the row
    // alone; those that can occur in several columns name the column too.
    switch (problem.kind) {
    case CsvProblem::Kind::EmptyRow:
        return row + QStringLiteral(": pusty wiersz");
    case CsvProblem::Kind::EmptyName:
        return row + QStringLiteral(": brak nazwy");
    case CsvProblem::Kind::UnknownCheckMark:
        return row + QStringLiteral(": nieznane zaznaczenie \"%1\"").arg(shownCheckMark(problem.text));
    case CsvProblem::Kind::ItemMarker:
        return field + QStringLiteral(": znak ¶ jest niedozwolony");
    case CsvProblem::Kind::LineEnd:
        return field + QStringLiteral(": podział wiersza w polu jest niedozwolony");
    case CsvProblem::Kind::OutsideCodePage:
        return field + QStringLiteral(": znaku \"%1\" nie można zapisać w kategorii").arg(problem.text);
    case CsvProblem::Kind::UnclosedQuote:
        return row + QStringLiteral(": cudzysłów nie jest zamknięty");
    }
    return row;
}

// Picks the Polish plural: 1 has its own form, endings 2 to 4 take "pozycje" except 12 to 14, and
// the rest take "pozycji". So 22 gives "pozycje", but 0, 12 and 21 give "pozycji".
QString countOfItems(qsizetype count)
{
    const qsizetype ones = count % 10;
    const qsizetype tens = count % 100;
    QString word;
    if (count == 1)
        word = QStringLiteral("pozycję");
    else if (ones >= 2 && ones <= 4 && !(tens >= 12 && tens <= 14))
        word = QStringLiteral("pozycje");
    else
        word = QStringLiteral("pozycji");
    return QStringLiteral("%1 %2").arg(count).arg(word);
}

} // namespace

namespace CsvImportMessages
{

QString problems(const QString &fileName, const CsvCategory &read)
{
    QStringList lines{QStringLiteral("Plik \"%1\" ma błędy; nic nie zaimportowano:").arg(fileName)};
    bool unknownCheckMark = false;
    for (const CsvProblem &problem : read.problems) {
        lines.append(problemLine(problem));
        unknownCheckMark = unknownCheckMark || problem.kind == CsvProblem::Kind::UnknownCheckMark;
    }
    if (read.moreProblems)
        lines.append(QStringLiteral("…i dalsze błędy"));
    // The accepted spellings are listed once at the end, however many rows had an unknown check
    // mark.
    if (unknownCheckMark)
        lines.append(
            QStringLiteral("Zaznaczenie: tak, x, 1, -1, prawda lub true; brak zaznaczenia: nie, 0, fałsz, "
                           "false lub puste pole"));
    return lines.join(u'\n');
}

QString imported(qsizetype records, const QString &name)
{
    // Both values go in with one arg() call, so a category name that itself contains "%1" is shown
    // as it is.
    return QStringLiteral("Zaimportowano %1 do kategorii \"%2\".").arg(countOfItems(records), name);
}

} // namespace CsvImportMessages
