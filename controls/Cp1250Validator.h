#pragma once

#include <QValidator>

// Lets into an edit only what a category file can hold: characters of Windows-1250, and no line
// ends or other control characters, since every text is one line of the file.
class Cp1250Validator : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};

// True when the text may stand in such an edit.
bool isStorableText(QStringView text);
