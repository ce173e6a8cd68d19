/*
 * Builds the form for entering an item and moves its contents to and from ItemFields. The
 * constructor makes the two groups and the buttons, then links them in tab order; the command
 * button is left unconnected here for the derived dialog to use. Reading and showing go through
 * the same fields in the same order, so what is shown can be read back, edited and shown again.
 */
#include "items/ItemDialog.h"

#include "controls/Place.h"
#include "controls/ShadedLabel.h"
#include "controls/StoredTextEdit.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace
{

constexpr int NameLimit = 50;
constexpr int DescriptionLimit = 70;
constexpr int GroupWidth = 313;
constexpr int Margin = 8;
// 313 - 2 * 8 = 297, which leaves the same margin on both sides of a field.
constexpr int EditWidth = GroupWidth - 2 * Margin;

// A greyed length hint, as wide as its caption, ending at the group's right margin.
void placeHint(const QString &caption, const QString &name, int top, QWidget *group)
{
    auto *hint = new ShadedLabel(caption, group);
    hint->setEnabled(false);
    hint->setTransparent(true);
    hint->setWhiteLeftTopShade(false);
    // The style sheet can change the font, so it has to be applied before the size hint is taken.
    hint->ensurePolished();
    const QSize size = hint->sizeHint();
    // A hint 80 wide starts at 313 - 8 - 80 = 225 and ends at 305, one margin short of the group's
    // edge.
    place(hint, name, {GroupWidth - Margin - size.width(), top, size.width(), 15});
}

} // namespace

ItemDialog::ItemDialog(QWidget *mainWindow, const QString &caption, QSize clientSize,
                       const QString &commandCaption)
    : FlatDialog(mainWindow, caption, clientSize)
{
    // These three calls create every widget the tab order below names; until they have run the
    // pointers are null.
    buildItemGroup();
    buildDescriptionGroup();
    buildButtons(commandCaption);

    // Tab goes through the name, the check box, the descriptions from top to bottom, then the
    // command button and cancel.
    QWidget *order[] = {
        m_name,    m_checked, m_descriptions[0], m_descriptions[1], m_descriptions[2], m_descriptions[3],
        m_command, m_cancel};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Styled before any text is shown: a field lays out a long text once, in the sheet's font, not
    // again when first shown.
    ensurePolished();
}

void ItemDialog::buildItemGroup()
{
    auto *group = place(new QGroupBox(QStringLiteral("Pozycja"), panel()), QStringLiteral("itemGroup"),
                        {Margin, 8, GroupWidth, 89});
    place(new QLabel(QStringLiteral("Wpisz nazwę pozycji:"), group), QStringLiteral("nameCaption"),
          {Margin, 17, 150, 15});
    placeHint(QStringLiteral("max 50 znaków"), QStringLiteral("nameHint"), 17, group);
    m_name =
        place(new StoredTextEdit(NameLimit, group), QStringLiteral("nameBox"), {Margin, 35, EditWidth, 21});
    // Without a name of its own a field is read out under its group's title.
    m_name->setAccessibleName(QStringLiteral("Nazwa pozycji"));
    // As wide as its caption: a click anywhere on the box toggles it.
    m_checked = new QCheckBox(QStringLiteral("Pozycja zaznaczona."), group);
    // Polished first for the same reason as the hints: the width measured must be that of the
    // styled caption.
    m_checked->ensurePolished();
    place(m_checked, QStringLiteral("checkedBox"), {QPoint(Margin, 63), m_checked->sizeHint()});
}

void ItemDialog::buildDescriptionGroup()
{
    auto *group = place(new QGroupBox(QStringLiteral("Opis pozycji"), panel()),
                        QStringLiteral("descriptionGroup"), {Margin, 105, GroupWidth, 136});
    placeHint(QStringLiteral("max 70 znaków w każdej linii"), QStringLiteral("descriptionHint"), 13, group);
    // The tops are 31, 56, 81 and 106, so the last field ends at 127, inside the group's height of
    // 136.
    for (int i = 0; i < 4; ++i) {
        m_descriptions[size_t(i)] =
            place(new StoredTextEdit(DescriptionLimit, group), QStringLiteral("descriptionBox%1").arg(i + 1),
                  {Margin, 31 + 25 * i, EditWidth, 21});
        m_descriptions[size_t(i)]->setAccessibleName(QStringLiteral("Opis %1").arg(i + 1));
    }
}

void ItemDialog::buildButtons(const QString &commandCaption)
{
    const int top = 252;
    m_command =
        place(new QPushButton(commandCaption, panel()), QStringLiteral("commandButton"), {24, top, 89, 21});
    m_cancel = place(new QPushButton(QStringLiteral("Anuluj"), panel()), QStringLiteral("cancelButton"),
                     {216, top, 89, 21});
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Needs both buttons to exist, so it comes last.
    setKeyButtons(m_command, m_cancel);
}

// Takes a snapshot: later edits in the form do not reach the returned fields, nor do changes to
// them reach the form until showFields is called.
ItemFields ItemDialog::fields() const
{
    ItemFields f;
    f.name = m_name->stored();
    f.checked = m_checked->isChecked();
    for (size_t i = 0; i < f.descriptions.size(); ++i)
        f.descriptions[i] = m_descriptions[i]->stored();
    return f;
}

void ItemDialog::showFields(const ItemFields &f)
{
    m_name->showStored(f.name);
    m_checked->setChecked(f.checked);
    for (size_t i = 0; i < f.descriptions.size(); ++i)
        m_descriptions[i]->showStored(f.descriptions[i]);
}

void ItemDialog::clearFields()
{
    // Default fields are an empty name, a cleared check box and four empty descriptions, so
    // nothing from an earlier opening remains.
    showFields(ItemFields{});
}

void ItemDialog::showEvent(QShowEvent *event)
{
    FlatDialog::showEvent(event);
    // Set at each showing, so a form opened again starts in the name and not where the focus was
    // left.
    m_name->setFocus();
}
