#pragma once

#include <QString>

// Whether a save dialog lists hidden files whatever the desktop's own setting says.
enum class HiddenFiles { PlatformDefault, Listed };

// Everything a command needs to ask or tell the person. The windows answer with message boxes,
// file dialogs and the clipboard; tests answer with a script.
class Ports
{
public:
    virtual ~Ports() = default;

    // "Information" box, one OK button.
    virtual void information(const QString &text) = 0;
    // "Confirm" box with OK and Abort; true only for OK.
    virtual bool confirm(const QString &text) = 0;
    // Information box with Yes and Abort; true only for Yes.
    virtual bool askYesAbort(const QString &text) = 0;
    // The "Kwib 2" error box; text is already in its final form (see reportError).
    virtual void showError(const QString &text) = 0;
    // An existing or typed path, or empty when the person cancelled.
    virtual QString chooseOpenFile(const QString &filter) = 0;
    // The same for a file to write; the dialog offers proposedName unless it is empty.
    virtual QString chooseSaveFile(const QString &filter, HiddenFiles hidden,
                                   const QString &proposedName) = 0;
    virtual void setClipboardText(const QString &text) = 0;

    // The standard error report: the error's text with a full stop unless it already ends in one
    // or in anything that sorts before it.
    void reportError(const QString &message);
    // Puts a non-empty text on the clipboard; an empty one leaves the clipboard as it was.
    void copyText(const QString &text);
};

QString standardErrorText(const QString &message);
