#pragma once

#include "controls/TypingLimitEdit.h"

#include <QByteArray>

// A field for a text stored in Windows-1250. Up to LongestShownWhole characters the stored text is
// shown and edited whole. A longer one would be laid out anew at every keystroke and caret blink,
// seconds for a text of megabytes, so it is shown as the lists show it and read-only: untouched, the
// field gives back the stored bytes. Selected whole, that view stands for the whole text: what is
// typed, pasted or deleted over it replaces the text, and a copy or cut takes the text whole. The
// field never gives back the shortened view.
class StoredTextEdit : public TypingLimitEdit
{
    Q_OBJECT
public:
    static constexpr qsizetype LongestShownWhole = 64 * 1024;

    StoredTextEdit(int typingLimit, QWidget *parent = nullptr);

    void showStored(const QByteArray &stored);
    // The stored bytes, or what the person made of them.
    QByteArray stored() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool showsShortenedView() const;
    // Read-only, with a hint saying why, exactly while the shortened view is shown.
    void followShownText();

    QByteArray m_stored;
    QString m_shown;
    bool m_shortened = false;
};
