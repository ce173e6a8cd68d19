// Opens a category, clicks its item Alfa, gives the person's commands one after the other and
// prints what the person was shown, one line each, then a line "--" and what the window shows: a
// child program for tests that must change how it runs from outside, as a preloaded library does.
#include "CategoryWindow.h"
#include "PersonCommands.h"

#include <cstdio>
#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fputs("usage: give_command START_DIR CATEGORY COMMAND...\n", stderr);
        return 2;
    }
    CategoryWindow window(argv[1]);
    window.open(QString::fromUtf8(argv[2]));
    window.click("Alfa");
    window.ports.shown.clear();
    for (int i = 3; i < argc; ++i)
        PersonCommands::give(QString::fromUtf8(argv[i]), window);
    const QStringList lines = window.shown() + QStringList{QStringLiteral("--")} + window.view();
    for (const QString &line : lines)
        std::puts(line.toUtf8().constData());
    return 0;
}
