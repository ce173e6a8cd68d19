#pragma once

#include <QString>

class MainState;
class BenchPorts;
class QWidget;

// The row "op=change-dialog-long-lines": the change dialog opened on the current item, whose name
// and first description are 10 MB each, until it is painted, then left alone for two seconds with
// its name box focused. ms is the time to painted, idle_cpu_ms the processor time the idle seconds
// took; the floor is reading the category's file whole.
namespace LongFieldsDialog
{

void report(QWidget *mainWindow, MainState &state, BenchPorts &ports, const QString &path, int runs);

} // namespace LongFieldsDialog
