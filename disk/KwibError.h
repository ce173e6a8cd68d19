#pragma once

#include <QString>
#include <stdexcept>

// An error that ends the operation where it arose; the command that ran it shows it through
// the standard error report.
class KwibError : public std::runtime_error
{
public:
    explicit KwibError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// A change already in place whose directory could not be synced, so it may not outlive a power cut.
// The command that made it counts it as done and shows it, then reports this; it never redoes it.
class UnsyncedChange : public KwibError
{
public:
    using KwibError::KwibError;
};
