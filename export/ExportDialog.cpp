/*
 * Builds the options window of the formatted export and turns its controls into an ExportOptions
 * when the save button is clicked. The constructor sets each control from a default ExportOptions,
 * and chosenOptions() later reads the same controls back. Check boxes enable the edits beside
 * them, and an event filter keeps the two edits that stand for one separator alike. start() shows
 * the window only when mayOpenFormattedExport() agrees; a click on save closes it only when
 * formattedExport() answers Close.
 */
#include "export/ExportDialog.h"

#include "controls/Cp1250Validator.h"
#include "controls/Place.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace
{

constexpr int EditMaxLength = 40;

// The three columns of the descriptions' rows, left and width within their group.
struct Column {
    int left;
    int width;
};
// The columns stand 6 apart: 8 + 56 = 64, 70 + 78 = 148, 154 + 56 = 210. That leaves 8 of the
// group's width of 218 free at the right, as at the left.
constexpr Column LeftSeparatorColumn{8, 56};
constexpr Column DescriptionColumn{70, 78};
constexpr Column RightSeparatorColumn{154, 56};

void addLabel(QWidget *parent, const QString &name, const QString &caption, const QRect &geometry)
{
    place(new QLabel(caption, parent), name, geometry);
}

// A column's header, as wide as its text and centred over the column, whatever the font and scale.
void addColumnHeader(QWidget *group, const QString &name, const QString &caption, Column column)
{
    auto *header = new QLabel(caption, group);
    // The style may settle the label's font only when it is polished, so this has to come before
    // the size is measured.
    header->ensurePolished();
    const QSize size = header->sizeHint();
    // Half the spare width goes to the left: a header 60 wide over the description column starts
    // at 70 + (78 - 60) / 2 = 79. A header wider than its column makes the difference negative and
    // sticks out on both sides.
    place(header, name, {column.left + (column.width - size.width()) / 2, 16, size.width(), size.height()});
}

// Named for a screen reader, which would otherwise read every edit of a group by the group's title.
QLineEdit *addEdit(QWidget *parent, const QString &name, const QString &accessibleName, const QString &text,
                   const QRect &geometry)
{
    auto *edit = place(new QLineEdit(text, parent), name, geometry);
    edit->setAccessibleName(accessibleName);
    // QLineEdit cuts a longer text to this limit, the initial one and a partner's text set later
    // included.
    edit->setMaxLength(EditMaxLength);
    edit->setValidator(new Cp1250Validator(edit));
    return edit;
}

QCheckBox *addCheckBox(QWidget *parent, const QString &name, const QString &caption, bool checked,
                       const QRect &geometry)
{
    auto *box = place(new QCheckBox(caption, parent), name, geometry);
    box->setChecked(checked);
    return box;
}

} // namespace

// The session and the ports are kept as references, so both must outlive the dialog.
ExportDialog::ExportDialog(QWidget *mainWindow, const Session &session, Ports &ports)
    : FlatDialog(mainWindow, QStringLiteral("Zapisz kategorie"), {250, 361}), m_session(session),
      m_ports(ports)
{
    setObjectName(QStringLiteral("exportDialog"));
    auto *options = place(new QGroupBox(QStringLiteral(" Opcje "), panel()), QStringLiteral("optionsGroup"),
                          {8, 4, 234, 295});
    m_numbering = addCheckBox(options, QStringLiteral("numberingBox"), QStringLiteral("Numeruj linie"),
                              ExportOptions().numbering, {12, 18, 120, 17});
    buildCheckStateGroup(options);
    buildDescriptionsGroup(options);

    auto *save = place(new QPushButton(QStringLiteral("Zapisz"), panel()), QStringLiteral("saveButton"),
                       {42, 308, 75, 21});
    auto *cancel = place(new QPushButton(QStringLiteral("Anuluj"), panel()), QStringLiteral("cancelButton"),
                         {133, 308, 75, 21});
    setKeyButtons(save, cancel);
    connect(save, &QPushButton::clicked, this, &ExportDialog::exportToFile);
    connect(cancel, &QPushButton::clicked, this, &ExportDialog::reject);
}

void ExportDialog::buildCheckStateGroup(QWidget *options)
{
    const ExportOptions defaults;
    auto *group = place(new QGroupBox(QStringLiteral(" Zaznaczenie "), options),
                        QStringLiteral("checkStateGroup"), {8, 40, 218, 97});
    // Qt would name a group inside a group after the outer one.
    group->setAccessibleName(group->title());
    addLabel(group, QStringLiteral("checkSeparatorCaption"), QStringLiteral("znak dzielący"),
             {8, 16, 70, 13});
    m_checkSeparator =
        addEdit(group, QStringLiteral("checkSeparator"), QStringLiteral("Znak dzielący przed zaznaczeniem"),
                defaults.checkSeparator, {8, 30, 57, 21});
    m_checkState = addCheckBox(group, QStringLiteral("checkStateBox"), QStringLiteral("Dodaj opis"),
                               defaults.checkState, {80, 32, 100, 17});
    addLabel(group, QStringLiteral("checkedTextCaption"), QStringLiteral("Opis zaznaczenia"),
             {8, 54, 97, 13});
    m_checkedText = addEdit(group, QStringLiteral("checkedText"), QStringLiteral("Opis zaznaczenia"),
                            defaults.checkedText, {8, 68, 97, 21});
    addLabel(group, QStringLiteral("uncheckedTextCaption"), QStringLiteral("Zanegowany opis"),
             {112, 54, 98, 13});
    m_uncheckedText = addEdit(group, QStringLiteral("uncheckedText"), QStringLiteral("Zanegowany opis"),
                              defaults.uncheckedText, {112, 68, 98, 21});
    // The three edits must exist by now: governEdits() copies their pointers and sets their state
    // at once.
    governEdits(m_checkState, {m_checkSeparator, m_checkedText, m_uncheckedText});
}

void ExportDialog::buildDescriptionsGroup(QWidget *options)
{
    const ExportOptions defaults;
    auto *group = place(new QGroupBox(QStringLiteral(" Dodatkowy opis "), options),
                        QStringLiteral("descriptionsGroup"), {8, 142, 218, 145});
    group->setAccessibleName(group->title());
    addColumnHeader(group, QStringLiteral("leftSeparatorCaption"), QStringLiteral("znak dzielący"),
                    LeftSeparatorColumn);
    addColumnHeader(group, QStringLiteral("descriptionCaption"), QStringLiteral("dodaj opis"),
                    DescriptionColumn);
    addColumnHeader(group, QStringLiteral("rightSeparatorCaption"), QStringLiteral("znak dzielący"),
                    RightSeparatorColumn);
    for (size_t i = 0; i < m_descriptions.size(); ++i) {
        const ExportOptions::Description &initial = defaults.descriptions[i];
        const QString name = QStringLiteral("description%1").arg(i + 1);
        const int number = int(i) + 1;
        // The four rows start at 32, 60, 88 and 116; the last one's edits, 21 high, end at 137,
        // inside the group's height of 145.
        const int top = 32 + 28 * int(i);
        DescriptionRow &row = m_descriptions[i];
        row.left = addEdit(group, name + QStringLiteral("LeftSeparator"),
                           QStringLiteral("Znak dzielący przed opisem %1").arg(number), initial.left,
                           {LeftSeparatorColumn.left, top, LeftSeparatorColumn.width, 21});
        // The box is 17 high beside edits of 21, so starting 2 lower centres it on them.
        row.chosen =
            addCheckBox(group, name + QStringLiteral("Box"), QStringLiteral("Dodaj opis %1").arg(number),
                        initial.chosen, {DescriptionColumn.left, top + 2, DescriptionColumn.width, 17});
        row.right = addEdit(group, name + QStringLiteral("RightSeparator"),
                            QStringLiteral("Znak dzielący po opisie %1").arg(number), initial.right,
                            {RightSeparatorColumn.left, top, RightSeparatorColumn.width, 21});
        governEdits(row.chosen, {row.left, row.right});
    }
    // Pairs edits of different rows, so it has to wait until the loop has made them all.
    mirrorNeighbouringSeparators();
}

void ExportDialog::mirrorNeighbouringSeparators()
{
    // Four rows give three pairs: the right edit of one row with the left edit of the next. The
    // first row's left edit and the last row's right edit have no partner and get no filter.
    for (size_t i = 0; i + 1 < m_descriptions.size(); ++i) {
        QLineEdit *right = m_descriptions[i].right;
        QLineEdit *nextLeft = m_descriptions[i + 1].left;
        // Entered both ways round, so whichever of the two is typed in finds the other.
        m_separatorPartners.insert(right, nextLeft);
        m_separatorPartners.insert(nextLeft, right);
        right->installEventFilter(this);
        nextLeft->installEventFilter(this);
    }
}

void ExportDialog::governEdits(QCheckBox *box, std::initializer_list<QLineEdit *> edits)
{
    // An initializer_list does not own its pointers, and its array may be gone once the call ends.
    // The connection keeps the lambda for longer, so the lambda holds a copy in a vector.
    const auto enable = [governed = std::vector<QLineEdit *>(edits)](bool on) {
        for (QLineEdit *edit : governed)
            edit->setEnabled(on);
    };
    // toggled() comes only when the state changes, so the state the box starts with is applied
    // here.
    enable(box->isChecked());
    connect(box, &QCheckBox::toggled, this, enable);
}

bool ExportDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Any key counts, a cursor key too: the partner takes the whole text as it stands.
    if (event->type() == QEvent::KeyRelease) {
        // Only line edits are keys of the hash, which makes the cast below valid; any other object
        // gives a null partner. setText() works on a disabled edit too, so the two stay alike even
        // when the partner's own row is switched off. It raises no key event, so the copy does not
        // bounce back.
        if (QLineEdit *partner = m_separatorPartners.value(watched))
            partner->setText(static_cast<QLineEdit *>(watched)->text());
    }
    // The key release is not swallowed here: the base class decides whether it goes on to the
    // edit.
    return FlatDialog::eventFilter(watched, event);
}

ExportOptions ExportDialog::chosenOptions() const
{
    ExportOptions options;
    options.numbering = m_numbering->isChecked();
    options.checkState = m_checkState->isChecked();
    options.checkSeparator = m_checkSeparator->text();
    options.checkedText = m_checkedText->text();
    options.uncheckedText = m_uncheckedText->text();
    // Rows and descriptions share their index, the same one that set the initial values. Texts of
    // a row whose box is off are read as well; the export leaves them out by its chosen flag.
    for (size_t i = 0; i < m_descriptions.size(); ++i) {
        const DescriptionRow &row = m_descriptions[i];
        options.descriptions[i] = {row.chosen->isChecked(), row.left->text(), row.right->text()};
    }
    return options;
}

void ExportDialog::start()
{
    // exec() returns only when the dialog is closed, so start() blocks its caller until then.
    if (mayOpenFormattedExport(m_session, m_ports))
        exec();
}

void ExportDialog::exportToFile()
{
    // The options are read afresh at each click. On StayOpen nothing is reset, so the person can
    // change something and try again.
    if (formattedExport(m_session, m_ports, chosenOptions()) == DialogOutcome::Close)
        accept();
}
