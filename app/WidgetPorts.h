#pragma once

#include "core/Ports.h"

#include <deque>
#include <memory>
#include <QList>
#include <QPointer>
#include <QString>

class QFileDialog;
class QMessageBox;
class QWidget;

// The ports as the person meets them: message boxes at the centre of the screen, their texts shown
// as plain text, file dialogs and the desktop's clipboard; when a box or dialog closes, the window it
// belonged to has the keyboard again. Tests can script it instead: nothing is shown then, answers come
// from a queue and every box or dialog that would have appeared is recorded.
class WidgetPorts : public Ports
{
public:
    enum class Kind { Information, Confirm, YesAbort, Error, OpenFile, SaveFile };
    struct Shown {
        Kind kind;
        // The message, or the filter of a file dialog.
        QString text;
        HiddenFiles hidden = HiddenFiles::PlatformDefault;
        // The name a save dialog offered.
        QString proposedName{};
    };

    // Boxes and dialogs belong to the modal dialog on screen, else to the active window when it is
    // window or one of its own, else to window.
    explicit WidgetPorts(QWidget *window = nullptr);

    void information(const QString &text) override;
    bool confirm(const QString &text) override;
    bool askYesAbort(const QString &text) override;
    void showError(const QString &text) override;
    QString chooseOpenFile(const QString &filter) override;
    QString chooseSaveFile(const QString &filter, HiddenFiles hidden, const QString &proposedName) override;
    void setClipboardText(const QString &text) override;

    // The box each kind of message is shown in, not yet shown.
    static std::unique_ptr<QMessageBox> makeMessageBox(Kind kind, const QString &text, QWidget *parent);
    // The dialog each kind of file choice is made in; filter is "description|mask" pairs or Qt's form.
    static std::unique_ptr<QFileDialog> makeFileDialog(Kind kind, const QString &filter, QWidget *parent,
                                                       HiddenFiles hidden, const QString &proposedName = {});

    // Test seam. From startScript() on nothing appears on screen: confirm and askYesAbort take the
    // next queued answer (none left: Abort), file choices the next queued path (none left: cancel).
    void startScript() { m_scripted = true; }
    void queueAnswer(bool accept) { m_answers.push_back(accept); }
    void queueFile(const QString &path) { m_files.push_back(path); }
    const QList<Shown> &shown() const { return m_shown; }

private:
    void tell(Kind kind, const QString &text);
    bool ask(Kind kind, const QString &text);
    QString chooseFile(Kind kind, const QString &filter, HiddenFiles hidden, const QString &proposedName);
    QWidget *owner() const;
    // The window the closed box or dialog belonged to takes the keyboard again, else the main window.
    void giveKeyboardBack(QWidget *belongsTo) const;

    QPointer<QWidget> m_window;
    bool m_scripted = false;
    std::deque<bool> m_answers;
    std::deque<QString> m_files;
    QList<Shown> m_shown;
};

QStringList qtNameFilters(const QString &filter);
