#include "core/Ports.h"

#include <QCoreApplication>
#include <QTextStream>

QString standardErrorText(const QString &message)
{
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

void Ports::writeStandardError(const QString &line)
{
    QTextStream(stderr) << QCoreApplication::applicationName() << ": " << line << '\n';
}
