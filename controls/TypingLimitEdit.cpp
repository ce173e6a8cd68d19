#include "controls/TypingLimitEdit.h"

#include "controls/Cp1250Validator.h"

#include <algorithm>

TypingLimitEdit::TypingLimitEdit(int typingLimit, QWidget *parent)
    : QLineEdit(parent), m_typingLimit(typingLimit)
{
    setValidator(new Cp1250Validator(this));
    setMaxLength(typingLimit);
    connect(this, &QLineEdit::textEdited, this, [this](const QString &text) { fitLimitTo(text.size()); });
}

void TypingLimitEdit::showStoredText(const QString &text)
{
    // QLineEdit cuts a text to its maximum length, so the maximum makes room first.
    fitLimitTo(text.size());
    setText(text);
}

void TypingLimitEdit::fitLimitTo(qsizetype length)
{
    // Changing the maximum empties the undo history, so it changes only when it must.
    const int wanted = std::max(m_typingLimit, int(length));
    if (maxLength() != wanted)
        setMaxLength(wanted);
}
