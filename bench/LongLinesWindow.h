#pragma once

#include <QString>

// The row "op=open-long-lines": a category of one record whose name line and first description line
// are each 10 MB, opened into the main window's item list and description labels on the offscreen
// platform, its item clicked and the controls painted once, against reading the file whole; then the
// row "op=change-dialog-long-lines" on that item, and "op=change-dialog-longest-whole" on an item of
// another category whose name and four descriptions are each as long as the change dialog shows whole.
// The other rows need no widgets, so these run in a child process of their own.
namespace LongLinesWindow
{

// The child is told apart before any application object exists: it makes its own.
bool isChildCall(int argc, char **argv);
int runChild(int argc, char **argv);

// Writes the categories under root, runs the child and passes its result lines on.
void report(const QString &root, int runs);

} // namespace LongLinesWindow
