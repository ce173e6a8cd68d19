/*
 * Builds the window's Polish sentences from counts and errors, without any state of its own.
 * found() takes its noun forms from two helpers, as the item and category counts follow different
 * rules.
 */
#include "search/CollectionTexts.h"

#include "core/Ports.h"
#include "format/FileNames.h"
#include "lists/ShownText.h"
#include "search/CollectionResults.h"

#include <QStringList>

namespace CollectionTexts
{

namespace
{

// The accusative after "Znaleziono": 1 pozycję, 2-4 pozycje (but 12-14 pozycji), 5 and more pozycji.
QString items(qsizetype n)
{
    // Only 1 itself takes the singular: 21 falls through to "pozycji". 22 gives "pozycje", but 112
    // gives "pozycji", because its last two digits are 12.
    if (n == 1)
        return QStringLiteral("pozycję");
    const qsizetype ones = n % 10;
    const qsizetype tens = n % 100;
    if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14))
        return QStringLiteral("pozycje");
    return QStringLiteral("pozycji");
}

// The locative after "w": 1 kategorii, any other number kategoriach.
QString categoriesAfterIn(qsizetype n)
{
    return n == 1 ? QStringLiteral("kategorii") : QStringLiteral("kategoriach");
}

} // namespace

QString searching()
{
    return QStringLiteral("Szukanie…");
}

QString found(qsizetype itemCount, qsizetype categoryCount)
{
    if (itemCount == 0)
        return QStringLiteral("Nie znaleziono żadnej pozycji");
    // For 5 items in 1 category this reads "Znaleziono 5 pozycji w 1 kategorii".
    QString text = QStringLiteral("Znaleziono %1 %2 w %3 %4")
                       .arg(itemCount)
                       .arg(items(itemCount))
                       .arg(categoryCount)
                       .arg(categoriesAfterIn(categoryCount));
    static_assert(CollectionResults::Capacity == 10'000, "the line names how many items are shown");
    // At exactly 10,000 items nothing is left out, so nothing is added.
    if (itemCount > CollectionResults::Capacity)
        text += QStringLiteral("; pokazano pierwsze 10 000");
    return text;
}

QString unreadable(const std::vector<std::pair<QByteArray, QString>> &categories)
{
    QStringList lines;
    for (const auto &[file, error] : categories) {
        // Both values go in with one arg() call, so a "%2" inside a category name is not taken for
        // the error's place.
        lines.append(standardErrorText(QStringLiteral("Nie można przeszukać kategorii \"%1\": %2")
                                           .arg(ShownText::fromText(FileNames::categoryName(file)), error)));
    }
    return lines.join(u'\n');
}

} // namespace CollectionTexts
