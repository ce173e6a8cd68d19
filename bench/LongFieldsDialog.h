#pragma once

#include <QString>

class BenchPorts;
class ItemListPresenter;
class Session;
class QWidget;

// A row of the change dialog opened on the current item until it is painted, then left alone for
// two seconds with its name box focused, then a character deleted at the start of that box. ms is
// the time to painted, idle_cpu_ms the processor time the idle seconds took, keystroke_ms the
// deletion until the box is painted again; the floor is reading the category's file whole.
namespace LongFieldsDialog
{

void report(const QString &op, QWidget *mainWindow, Session &session, ItemListPresenter &presenter,
            BenchPorts &ports, const QString &path, int runs);

} // namespace LongFieldsDialog
