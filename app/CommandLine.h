#pragma once

#include <optional>
#include <QByteArray>
#include <QByteArrayList>
#include <QString>

// What the command line asks of this start: to run in a start directory, or only to print a text
// and end, without a display, a window or the single-copy lock.
struct StartRequest {
    enum class Outcome { Run, PrintAndEnd, Refuse };

    Outcome outcome = Outcome::Run;
    // Run: the start directory given, as its bytes; empty for the current one.
    QByteArray directory;
    // PrintAndEnd: the text for standard output; Refuse: the text for standard error.
    QString text;
};

// The exit status of a start refused for a wrong command line or start directory.
constexpr int UsageErrorStatus = 2;

// Reads the program's arguments as main() has them, bytes that need not be UTF-8 (the first is the
// program itself). The directory is the argument in its place, never one that only reads the same.
// The help text names the program as QCoreApplication::arguments() does, so a QCoreApplication
// should exist.
StartRequest readCommandLine(const QByteArrayList &arguments);

// Makes directory the current one, so that it is the start directory. Empty when it is; otherwise
// the one line for standard error that says why not. The path is bytes: it need not be UTF-8.
QString enterStartDirectory(const QByteArray &directory);

// Reads the command line of main() and enters the start directory, before the program connects to a
// display. When the program is to end here, prints what it must and gives the exit status.
std::optional<int> handleCommandLine(int &argc, char **argv);
