/*
 * Puts error texts into final form and keeps empty texts off the clipboard.
 */
#include "core/Ports.h"

QString standardErrorText(const QString &message)
{
    // "Stop!" stays as it is; "Stop?" gains a full stop.
    if (message.isEmpty() || message.back().unicode() <= u'.')
        return message;
    return message + u'.';
}

void Ports::reportError(const QString &message)
{
    showError(standardErrorText(message));
}

void Ports::copyText(const QString &text)
{
    if (!text.isEmpty())
        setClipboardText(text);
}
