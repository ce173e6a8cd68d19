/*
 * Plays the person at the dialogs: each message, question or file choice is appended to shown, and
 * those needing a reply then take the next scripted one. Both kinds of question draw on answers
 * and both file choices on files, so a test must queue replies in the order the calls come.
 */
#include "FakePorts.h"

namespace
{

template <typename T> T takeFront(std::deque<T> &queue, T fallback)
{
    if (queue.empty())
        return fallback;
    // Copied before the pop, which destroys the element that front refers to.
    T value = queue.front();
    queue.pop_front();
    return value;
}

} // namespace

void FakePorts::information(const QString &text)
{
    shown.append({Kind::Information, text});
}

bool FakePorts::confirm(const QString &text)
{
    shown.append({Kind::Confirm, text});
    return takeFront(answers, false);
}

bool FakePorts::askYesAbort(const QString &text)
{
    shown.append({Kind::YesAbort, text});
    return takeFront(answers, false);
}

void FakePorts::showError(const QString &text)
{
    shown.append({Kind::Error, text});
}

QString FakePorts::chooseOpenFile(const QString &filter)
{
    shown.append({Kind::OpenFile, filter});
    return takeFront(files, QString());
}

QString FakePorts::chooseSaveFile(const QString &filter, HiddenFiles hidden, const QString &proposedName)
{
    shown.append({Kind::SaveFile, filter, hidden, proposedName});
    return takeFront(files, QString());
}

void FakePorts::setClipboardText(const QString &text)
{
    // Only the last text is kept, so the count is what reveals repeated writes.
    clipboard = text;
    ++clipboardWrites;
}

QStringList FakePorts::texts() const
{
    QStringList result;
    for (const Shown &s : shown)
        result.append(s.text);
    return result;
}

QStringList FakePorts::texts(Kind kind) const
{
    QStringList result;
    for (const Shown &s : shown) {
        if (s.kind == kind)
            result.append(s.text);
    }
    return result;
}
