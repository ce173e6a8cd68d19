/*
 * Repairs text entering an edit instead of refusing it: validate() returns Acceptable in either
 * case, but first rewrites input that cannot be stored. storablePart does the filtering and
 * collects what it drops, and leftOutNote words that for the tooltip.
 */
#include "controls/Cp1250Validator.h"

#include "format/Cp1250.h"

#include <QToolTip>
#include <QWidget>

namespace
{

bool isLineEnd(QStringView c)
{
    return c == u"\r" || c == u"\n";
}

// The characters of text one by one, a pair of surrogates as one.
template <typename Each> void forEachCharacter(QStringView text, Each each)
{
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate without its partner counts as one character, so the loop moves on even in
        // malformed text.
        const qsizetype length =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        each(text.sliced(i, length));
        i += length;
    }
}

} // namespace

bool isStorableText(QStringView text)
{
    for (const QChar c : text) {
        if (c == u'\r' || c == u'\n' || !Cp1250::canEncode(c))
            return false;
    }
    return true;
}

QString storablePart(QStringView text, QString *leftOut)
{
    QString kept;
    kept.reserve(text.size());
    bool afterLineEnd = false;
    forEachCharacter(text, [&](QStringView character) {
        // Lines pasted into a one-line field stay apart as words do.
        if (isLineEnd(character)) {
            // A run of line ends gives one space: "a\r\n\r\nb" becomes "a b".
            if (!afterLineEnd)
                kept.append(u' ');
            afterLineEnd = true;
            return;
        }
        afterLineEnd = false;
        // A surrogate pair has size 2 and is left out whole. For "aяbя" the result is "ab", and
        // leftOut gets "я" once.
        if (character.size() == 1 && Cp1250::canEncode(character.front()))
            kept.append(character);
        else if (leftOut && !leftOut->contains(character))
            leftOut->append(character);
    });
    return kept;
}

QString leftOutNote(const QString &leftOut)
{
    QStringList characters;
    forEachCharacter(leftOut,
                     [&characters](QStringView character) { characters.append(character.toString()); });
    return QStringLiteral("Pominięto znaki, których nie da się zapisać: ") + characters.join(u' ');
}

QValidator::State Cp1250Validator::validate(QString &input, int &pos) const
{
    if (isStorableText(input))
        return Acceptable;
    QString leftOut;
    // The cursor goes to the end of what is kept of the text before it: in "aяb" with the cursor
    // at 2, "a" remains and it moves to 1. This has to be worked out before input is overwritten.
    const QString before = storablePart(QStringView(input).left(pos));
    input = storablePart(input, &leftOut);
    pos = int(before.size());
    // Replaced line ends do not count as left out, so they alone bring up no tooltip; nor does a
    // parent that is no widget.
    if (auto *edit = qobject_cast<QWidget *>(parent()); edit && !leftOut.isEmpty())
        QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), leftOutNote(leftOut), edit);
    return Acceptable;
}
