/*
 * Lays out the frame for dialogs that ask for a category name: caption and hint on top, the name
 * box below them, the two buttons underneath. Horizontal positions are worked out from the panel's
 * width, so dialogs of different widths keep the same margins. Only the cancel button is connected
 * here.
 */
#include "categories/CategoryNameDialog.h"

#include "controls/ShadedLabel.h"
#include "controls/TypingLimitEdit.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace
{

constexpr int Margin = 8;
constexpr int ButtonWidth = 75;
constexpr int RowHeight = 21;

// The panel becomes the button's parent and so deletes it. The fixed top of 54 leaves 9 pixels
// below the name box, which ends at 24 + 21 = 45.
QPushButton *makeButton(const QString &caption, const QString &name, QWidget *panel, int x)
{
    auto *button = new QPushButton(caption, panel);
    button->setObjectName(name);
    button->setGeometry(x, 54, ButtonWidth, RowHeight);
    return button;
}

} // namespace

CategoryNameDialog::CategoryNameDialog(QWidget *mainWindow, const QString &caption, QSize clientSize,
                                       const QString &commandCaption)
    : FlatDialog(mainWindow, caption, clientSize)
{
    QFrame *area = panel();
    const int width = area->width();

    auto *label = new QLabel(QStringLiteral("Wpisz nazwę kategorii"), area);
    label->setObjectName(QStringLiteral("nameCaption"));
    label->move(Margin, 6);
    label->adjustSize();

    auto *hint = new ShadedLabel(QStringLiteral("max 25 znaków"), area);
    hint->setObjectName(QStringLiteral("nameHint"));
    hint->setEnabled(false);
    // Must come before the move, which uses the final width to align the hint to the right: in a
    // panel 237 wide, a hint of 70 starts at 237 - 8 - 70 = 159.
    hint->adjustSize();
    hint->move(width - Margin - hint->width(), 6);

    m_nameBox = new TypingLimitEdit(MaxNameLength, area);
    m_nameBox->setObjectName(QStringLiteral("nameBox"));
    m_nameBox->setGeometry(Margin, 24, width - 2 * Margin, RowHeight);
    m_nameBox->setAccessibleName(QStringLiteral("Nazwa kategorii"));

    m_commandButton = makeButton(commandCaption, QStringLiteral("commandButton"), area, Margin);
    // In a panel 237 wide this gives 154, so the button ends at 229, level with the name box.
    m_cancelButton = makeButton(QStringLiteral("Anuluj"), QStringLiteral("cancelButton"), area,
                                width - Margin - ButtonWidth);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Makes the command button the default one and lets Escape click the cancel button.
    setKeyButtons(m_commandButton, m_cancelButton);

    setTabOrder(m_nameBox, m_commandButton);
    setTabOrder(m_commandButton, m_cancelButton);
}

QLineEdit *CategoryNameDialog::nameBox() const
{
    return m_nameBox;
}

void CategoryNameDialog::showStoredName(const QString &name)
{
    m_nameBox->showStoredText(name);
}

void CategoryNameDialog::showEvent(QShowEvent *event)
{
    FlatDialog::showEvent(event);
    m_nameBox->setFocus();
    // With the whole name selected, typing replaces a name that was filled in before opening.
    m_nameBox->selectAll();
}
