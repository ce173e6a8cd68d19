#pragma once

#include "core/Ports.h"

#include <deque>
#include <QList>
#include <QString>
#include <QStringList>

// Answers what a test scripted and records everything the person would have been shown.
class FakePorts : public Ports
{
public:
    enum class Kind { Information, Confirm, YesAbort, Error, OpenFile, SaveFile };
    struct Shown {
        Kind kind;
        QString text;
        HiddenFiles hidden = HiddenFiles::PlatformDefault;
        QString proposedName{};
    };

    void information(const QString &text) override;
    bool confirm(const QString &text) override;
    bool askYesAbort(const QString &text) override;
    void showError(const QString &text) override;
    QString chooseOpenFile(const QString &filter) override;
    QString chooseSaveFile(const QString &filter, HiddenFiles hidden, const QString &proposedName) override;
    void setClipboardText(const QString &text) override;

    // Answers for confirm and askYesAbort, in order; an unscripted question is answered "no".
    std::deque<bool> answers;
    // Paths for the file choices, in order; an unscripted choice is cancelled.
    std::deque<QString> files;

    QList<Shown> shown;
    QString clipboard;
    int clipboardWrites = 0;

    // The texts shown, in order, whatever their kind.
    QStringList texts() const;
    QStringList texts(Kind kind) const;
};
