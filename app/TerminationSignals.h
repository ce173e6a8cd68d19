#pragma once

#include <optional>
#include <QString>

// Makes SIGTERM and SIGHUP end the program as closing its window does, with exit status 0: every
// event loop is left, so main() returns and takes the windows down, and with them whatever they
// hold, temporary files too. The handler only wakes the event loop, so a command under way, a save
// among them, runs to its end first. A signal ignored at the start stays ignored, as nohup wants.
// Needs the application object; returns why the signals would still end the program at once.
std::optional<QString> endCleanlyOnTerminationSignals();
