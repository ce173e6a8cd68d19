#pragma once

#include "controls/FlatDialog.h"

class QLineEdit;
class QPushButton;
class TypingLimitEdit;

// The frame the add, rename and import dialogs share: "Wpisz nazwę kategorii" with its hint, the
// name box and, below it, the command button and "Anuluj". Each dialog built on it connects the
// command button. The limit of 25 characters holds for typing; a name the box is given is shown
// whole.
class CategoryNameDialog : public FlatDialog
{
    Q_OBJECT
public:
    static constexpr int MaxNameLength = 25;

    CategoryNameDialog(QWidget *mainWindow, const QString &caption, QSize clientSize,
                       const QString &commandCaption);

    QLineEdit *nameBox() const;
    // A name from the category directory, shown whole even beyond the limit.
    void showStoredName(const QString &name);
    QPushButton *commandButton() const { return m_commandButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    TypingLimitEdit *m_nameBox = nullptr;
    QPushButton *m_commandButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};
