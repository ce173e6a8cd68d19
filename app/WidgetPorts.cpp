/*
 * Puts each message, question and file choice before the person as a modal box or dialog or, once
 * scripted, records it and answers from a queue. The public calls pick a Kind and pass on to
 * ask(), tell() or chooseFile(), which look at m_scripted first, so a scripted run creates no
 * widget. Otherwise the three take one path: owner() picks the parent before the box exists, a
 * static make function builds it, exec() blocks in a nested event loop, and giveKeyboardBack()
 * then activates the parent's window.
 */
#include "app/WidgetPorts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>

namespace
{

// Message boxes stand at the centre of the screen, whichever window they belong to.
class ScreenCentredMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override
    {
        // The base handler settles the size and places the dialog by its own rules, so the move
        // must come after it or would be undone.
        QMessageBox::showEvent(event);
        QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        // Both centres are points, and the screen's includes its offset on the desktop. On a
        // 1920x1080 screen at the origin a 400x200 box moves to (959 - 199, 539 - 99), that is
        // (760, 440).
        if (screen)
            move(screen->geometry().center() - rect().center());
    }
};

// What tells one kind of message box from another. A decline of NoButton marks a box with a single
// button, which makeMessageBox() tests before it adds, labels or escapes to that button.
struct BoxLook {
    QString title;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton accept;
    QMessageBox::StandardButton decline;
};

// The buttons keep these texts when Qt's own translations are loaded.
QString buttonText(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Abort:
        return QStringLiteral("Abort");
    case QMessageBox::Yes:
        return QStringLiteral("Yes");
    default:
        return QStringLiteral("OK");
    }
}

// Kinds without a case of their own get the plain information look with one OK button; that
// includes the file kinds, which are not meant for message boxes.
BoxLook boxLook(WidgetPorts::Kind kind)
{
    using K = WidgetPorts::Kind;
    switch (kind) {
    case K::Confirm:
        return {QStringLiteral("Confirm"), QMessageBox::Question, QMessageBox::Ok, QMessageBox::Abort};
    case K::YesAbort:
        return {QStringLiteral("Information"), QMessageBox::Information, QMessageBox::Yes,
                QMessageBox::Abort};
    case K::Error:
        return {QStringLiteral("Kwib 2"), QMessageBox::Critical, QMessageBox::Ok, QMessageBox::NoButton};
    default:
        return {QStringLiteral("Information"), QMessageBox::Information, QMessageBox::Ok,
                QMessageBox::NoButton};
    }
}

} // namespace

// Turns "description|mask" pairs into Qt's form: "Text|*.txt;*.csv|All|*" splits into four parts
// and gives "Text (*.txt *.csv)" and "All (*)". A last part without a partner is dropped. Both
// parts go into one arg() call, so a "%2" inside a description is not replaced.
QStringList qtNameFilters(const QString &filter)
{
    // Without a bar the filter counts as Qt's form already and passes through whole.
    if (!filter.contains(u'|'))
        return {filter};
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters.append(QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(u';', u' ')));
    return filters;
}

WidgetPorts::WidgetPorts(QWidget *window) : m_window(window) {}

QWidget *WidgetPorts::owner() const
{
    // A modal widget blocks input to the windows beneath it, so a new box has to belong to it to
    // be usable.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    // A window of the program's own that the person works in beside the main window, as the table,
    // owns what it asks and tells.
    for (QWidget *w = QApplication::activeWindow(); w && m_window; w = w->parentWidget()) {
        // The walk climbs to the ancestors only to learn whether the active window belongs to the
        // main one; the result is the active window itself. When m_window is null, the loop does
        // not run and the box gets no parent.
        if (w == m_window)
            return QApplication::activeWindow();
    }
    return m_window;
}

void WidgetPorts::giveKeyboardBack(QWidget *belongsTo) const
{
    // A desktop need not give the keyboard back to the window under a closed box, and without a
    // window manager nothing would.
    QWidget *window = belongsTo && belongsTo->isVisible() ? belongsTo : m_window.data();
    if (window && window->isVisible())
        window->activateWindow();
}

// The caller owns the box even when it has a Qt parent, so it has to be destroyed before that
// parent is. Being static and not calling exec(), this can be used to inspect a box without
// showing it.
std::unique_ptr<QMessageBox> WidgetPorts::makeMessageBox(Kind kind, const QString &text, QWidget *parent)
{
    const BoxLook look = boxLook(kind);
    QMessageBox::StandardButtons buttons = look.accept;
    if (look.decline != QMessageBox::NoButton)
        buttons |= look.decline;
    auto box = std::make_unique<ScreenCentredMessageBox>(look.icon, look.title, text, buttons, parent);
    // Names from files are shown as they stand, never read as markup.
    box->setTextFormat(Qt::PlainText);
    for (const QMessageBox::StandardButton button : {look.accept, look.decline}) {
        // button() returns null for a button the box does not have, so NoButton must be skipped
        // here.
        if (button != QMessageBox::NoButton)
            box->button(button)->setText(buttonText(button));
    }
    box->setDefaultButton(look.accept);
    // Escape and the close button decline; with one button they just close.
    box->setEscapeButton(look.decline != QMessageBox::NoButton ? look.decline : look.accept);
    return box;
}

std::unique_ptr<QFileDialog> WidgetPorts::makeFileDialog(Kind kind, const QString &filter, QWidget *parent,
                                                         HiddenFiles hidden, const QString &proposedName)
{
    auto dialog = std::make_unique<QFileDialog>(parent);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setNameFilters(qtNameFilters(filter));
    // AnyFile applies to opening as well, so a name typed by hand may come back though no such
    // file exists.
    dialog->setFileMode(QFileDialog::AnyFile);
    if (kind == Kind::SaveFile) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        // The export replaces a file without asking, as the person expects from this program.
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
    }
    // Hidden is added to the filter already set, so the other entries listed stay the same.
    if (hidden == HiddenFiles::Listed)
        dialog->setFilter(dialog->filter() | QDir::Hidden);
    if (!proposedName.isEmpty())
        dialog->selectFile(proposedName);
    return dialog;
}

bool WidgetPorts::ask(Kind kind, const QString &text)
{
    if (m_scripted) {
        // Recorded before the queue is read, so a question nobody queued an answer for still
        // appears in shown().
        m_shown.append({kind, text});
        if (m_answers.empty())
            return false;
        const bool answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    QWidget *belongsTo = owner();
    // The box is kept in a variable because the clicked button is read from it after exec() has
    // returned.
    const auto box = makeMessageBox(kind, text, belongsTo);
    box->exec();
    giveKeyboardBack(belongsTo);
    // Escape and the close button count as a click on the escape button, here Abort, so they give
    // false.
    const auto clicked = box->standardButton(box->clickedButton());
    return clicked == QMessageBox::Ok || clicked == QMessageBox::Yes;
}

void WidgetPorts::tell(Kind kind, const QString &text)
{
    if (m_scripted) {
        m_shown.append({kind, text});
        return;
    }
    QWidget *belongsTo = owner();
    // The box is a temporary that is destroyed at the end of this statement, before the keyboard
    // goes back.
    makeMessageBox(kind, text, belongsTo)->exec();
    giveKeyboardBack(belongsTo);
}

void WidgetPorts::information(const QString &text)
{
    tell(Kind::Information, text);
}

bool WidgetPorts::confirm(const QString &text)
{
    return ask(Kind::Confirm, text);
}

bool WidgetPorts::askYesAbort(const QString &text)
{
    return ask(Kind::YesAbort, text);
}

void WidgetPorts::showError(const QString &text)
{
    tell(Kind::Error, text);
}

// An empty path means cancelled, both from the dialog and from a script whose queue has run out.
// Paths have a queue of their own, apart from the answers to questions, and the filter is recorded
// as the caller gave it, before its conversion to Qt's form.
QString WidgetPorts::chooseFile(Kind kind, const QString &filter, HiddenFiles hidden,
                                const QString &proposedName)
{
    if (m_scripted) {
        m_shown.append({kind, filter, hidden, proposedName});
        if (m_files.empty())
            return {};
        const QString path = m_files.front();
        m_files.pop_front();
        return path;
    }
    QWidget *belongsTo = owner();
    const auto dialog = makeFileDialog(kind, filter, belongsTo, hidden, proposedName);
    const bool chosen = dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty();
    giveKeyboardBack(belongsTo);
    return chosen ? dialog->selectedFiles().constFirst() : QString();
}

QString WidgetPorts::chooseOpenFile(const QString &filter)
{
    return chooseFile(Kind::OpenFile, filter, HiddenFiles::PlatformDefault, {});
}

QString WidgetPorts::chooseSaveFile(const QString &filter, HiddenFiles hidden, const QString &proposedName)
{
    return chooseFile(Kind::SaveFile, filter, hidden, proposedName);
}

void WidgetPorts::setClipboardText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}
