#pragma once

#include <QLineEdit>

// A one-line edit for a name or text with a length limit: only Windows-1250 characters, and at most
// typingLimit of them typed. A stored text longer than that is shown whole, so using it unchanged
// never cuts it; while it stays that long nothing more can be typed into it.
class TypingLimitEdit : public QLineEdit
{
    Q_OBJECT
public:
    TypingLimitEdit(int typingLimit, QWidget *parent = nullptr);

    void showStoredText(const QString &text);

private:
    void fitLimitTo(qsizetype length);

    int m_typingLimit;
};
