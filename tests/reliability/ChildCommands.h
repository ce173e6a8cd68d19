#pragma once

#include <QProcessEnvironment>
#include <QStringList>

class TempStartDir;

// What a child program printed, or why it printed nothing useful.
struct ChildOutput {
    QStringList lines;
    QString errorOutput;
    QString failure;
};

// Runs program with the settings added to this process's environment, such as a library to preload.
ChildOutput runProgram(const QString &program, const QStringList &arguments,
                       const QProcessEnvironment &settings);

// What the child program give_command reported: everything shown, and then how the window looked
// (CategoryWindow::view).
struct GivenCommands {
    QStringList shown;
    QStringList view;
    QString errorOutput;
    QString failure;
};

// Runs program (give_command) over dir's category Filmy with its item Alfa clicked, giving the commands
// one after the other; a category deleted goes to dir's own trash.
GivenCommands giveInChild(const QString &program, const TempStartDir &dir, const QStringList &commands,
                          QProcessEnvironment settings);

// Every file the commands could have left, each as "<path>: <content>": those of the start directory
// with its category directory, and those in the trash, relative to dir's own directories.
QStringList filesLeft(const TempStartDir &dir);
