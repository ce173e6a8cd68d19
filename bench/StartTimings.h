#pragma once

#include <QString>

// The row "op=start": the program launched in startDir until its main window is mapped, against a
// window of the same size holding one label, launched the same way. Both are child processes on
// the platform the benchmark runs on, taken in turn; the maps are seen on the X server, so the row
// needs one (xvfb-run gives one).
namespace StartTimings
{

// The child that shows the one-label window is told apart before any application object exists.
bool isChildCall(int argc, char **argv);
int runChild(int argc, char **argv);

void report(const QString &startDir, int runs);

} // namespace StartTimings
