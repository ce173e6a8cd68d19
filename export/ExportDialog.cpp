#include "export/ExportDialog.h"

#include "controls/Cp1250Validator.h"
#include "export/SeparatorMirror.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace
{

constexpr int EditMaxLength = 40;

template <typename W> W *place(W *widget, const QString &name, const QRect &geometry)
{
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

QLabel *addLabel(QWidget *parent, int number, const QString &caption, const QRect &geometry)
{
    return place(new QLabel(caption, parent), QStringLiteral("Label%1").arg(number), geometry);
}

} // namespace

ExportDialog::ExportDialog(QWidget *mainWindow, MainState &state, Ports &ports)
    : FlatDialog(mainWindow, QStringLiteral("Zapisz kategorie"), {250, 361}), m_state(state), m_ports(ports)
{
    setObjectName(QStringLiteral("exportDialog"));
    auto *options = place(new QGroupBox(QStringLiteral(" Opcje "), panel()), QStringLiteral("GroupBox1"),
                          {8, 4, 234, 295});
    const ExportOptions defaults;
    addCheckBox(options, 1, QStringLiteral("Numeruj linie"), defaults.numbering, {12, 18, 120, 17});
    buildCheckStateGroup(options);
    buildDescriptionGroup(options);

    auto *save = place(new QPushButton(QStringLiteral("Zapisz"), panel()), QStringLiteral("Button1"),
                       {42, 308, 75, 21});
    auto *cancel = place(new QPushButton(QStringLiteral("Anuluj"), panel()), QStringLiteral("Button2"),
                         {133, 308, 75, 21});
    // Enter in an edit must not start the export.
    save->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &ExportDialog::Button1Click);
    connect(cancel, &QPushButton::clicked, this, &ExportDialog::reject);
}

void ExportDialog::buildCheckStateGroup(QWidget *options)
{
    const ExportOptions defaults;
    auto *group = place(new QGroupBox(QStringLiteral(" Zaznaczenie "), options), QStringLiteral("GroupBox2"),
                        {8, 40, 218, 97});
    // Qt would name a group inside a group after the outer one.
    group->setAccessibleName(group->title());
    addLabel(group, 1, QStringLiteral("znak dzielący"), {8, 16, 70, 13});
    addEdit(group, 11, defaults.checkSeparator, {8, 30, 57, 21});
    QCheckBox *checkState =
        addCheckBox(group, 6, QStringLiteral("Dodaj opis"), defaults.checkState, {80, 32, 100, 17});
    addLabel(group, 2, QStringLiteral("Opis zaznaczenia"), {8, 54, 97, 13});
    addEdit(group, 9, defaults.checkedText, {8, 68, 97, 21});
    addLabel(group, 3, QStringLiteral("Zanegowany opis"), {112, 54, 98, 13});
    addEdit(group, 10, defaults.uncheckedText, {112, 68, 98, 21});
    governEdits(checkState, {11, 9, 10});
}

void ExportDialog::buildDescriptionGroup(QWidget *options)
{
    const ExportOptions defaults;
    auto *group = place(new QGroupBox(QStringLiteral(" Dodatkowy opis "), options),
                        QStringLiteral("GroupBox3"), {8, 142, 218, 145});
    group->setAccessibleName(group->title());
    addLabel(group, 4, QStringLiteral("znak dzielący"), {8, 16, 62, 13});
    addLabel(group, 5, QStringLiteral("dodaj opis"), {72, 16, 72, 13});
    addLabel(group, 6, QStringLiteral("znak dzielący"), {154, 16, 62, 13});
    for (int n = 1; n <= 4; ++n) {
        const ExportOptions::Description &d = defaults.descriptions[size_t(n - 1)];
        const int top = 32 + 28 * (n - 1);
        const int left = 2 * n - 1;
        const int right = 2 * n;
        addEdit(group, left, d.left, {8, top, 54, 21});
        QCheckBox *chosen = addCheckBox(group, n + 1, QStringLiteral("Dodaj opis %1").arg(n), d.chosen,
                                        {68, top + 2, 80, 17});
        addEdit(group, right, d.right, {154, top, 56, 21});
        governEdits(chosen, {left, right});
        for (const int edit : {left, right}) {
            if (mirroredSeparator(edit) != 0)
                m_edits[size_t(edit - 1)]->installEventFilter(this);
        }
    }
}

void ExportDialog::addEdit(QWidget *parent, int number, const QString &text, const QRect &geometry)
{
    auto *edit = place(new QLineEdit(text, parent), QStringLiteral("Edit%1").arg(number), geometry);
    edit->setMaxLength(EditMaxLength);
    edit->setValidator(new Cp1250Validator(edit));
    m_edits[size_t(number - 1)] = edit;
}

QCheckBox *ExportDialog::addCheckBox(QWidget *parent, int number, const QString &caption, bool checked,
                               const QRect &geometry)
{
    auto *box = place(new QCheckBox(caption, parent), QStringLiteral("CheckBox%1").arg(number), geometry);
    box->setChecked(checked);
    m_checkBoxes[size_t(number - 1)] = box;
    return box;
}

void ExportDialog::governEdits(QCheckBox *box, std::initializer_list<int> edits)
{
    std::vector<QLineEdit *> governed;
    for (const int edit : edits)
        governed.push_back(m_edits[size_t(edit - 1)]);
    const auto enable = [governed](bool on) {
        for (QLineEdit *edit : governed)
            edit->setEnabled(on);
    };
    enable(box->isChecked());
    connect(box, &QCheckBox::toggled, this, enable);
}

bool ExportDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Any key counts, a cursor key too: the partner takes the whole text as it stands.
    if (event->type() == QEvent::KeyRelease) {
        const auto edit = std::find(m_edits.begin(), m_edits.end(), watched);
        if (edit != m_edits.end()) {
            if (const int partner = mirroredSeparator(int(edit - m_edits.begin()) + 1))
                m_edits[size_t(partner - 1)]->setText((*edit)->text());
        }
    }
    return FlatDialog::eventFilter(watched, event);
}

ExportOptions ExportDialog::chosenOptions() const
{
    const auto text = [this](int edit) { return m_edits[size_t(edit - 1)]->text(); };
    const auto checked = [this](int box) { return m_checkBoxes[size_t(box - 1)]->isChecked(); };
    ExportOptions options;
    options.numbering = checked(1);
    options.checkState = checked(6);
    options.checkSeparator = text(11);
    options.checkedText = text(9);
    options.uncheckedText = text(10);
    for (int n = 1; n <= 4; ++n)
        options.descriptions[size_t(n - 1)] = {checked(n + 1), text(2 * n - 1), text(2 * n)};
    return options;
}

void ExportDialog::start()
{
    if (mayOpenFormattedExport(m_state, m_ports))
        exec();
}

void ExportDialog::Button1Click()
{
    if (formattedExport(m_state, m_ports, chosenOptions()) == DialogOutcome::Close)
        accept();
}
