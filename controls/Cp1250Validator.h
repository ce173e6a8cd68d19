#pragma once

#include <QValidator>

// Lets into an edit only what a category file can hold: characters of Windows-1250 and no line
// ends, since every text is one line of the file. Any other control character a file may already
// hold stays acceptable, so a text read from such a file can still be edited. What cannot be held
// is left out of what is typed or pasted, the rest goes in, and a tooltip under the edit names the
// characters left out; line ends become spaces.
class Cp1250Validator : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};

// True when the text may stand in such an edit.
bool isStorableText(QStringView text);

// The text without what such an edit cannot hold; leftOut gets each character left out, once.
QString storablePart(QStringView text, QString *leftOut = nullptr);

// What the tooltip says of the characters left out.
QString leftOutNote(const QString &leftOut);
