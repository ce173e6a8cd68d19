#pragma once

#include "app/ProgramWindows.h"
#include "controls/FlatListView.h"
#include "TempStartDir.h"

#include <memory>
#include <QDir>
#include <QList>
#include <QTest>
#include <utility>

// The program's windows, made as the program makes them, in a start directory of their own that
// holds the given categories; their boxes are scripted unless the test answers real ones.
struct StartedProgram {
    enum class Boxes { Scripted, Real };

    TempStartDir dir;
    std::unique_ptr<ProgramWindows> windows;

    explicit StartedProgram(const QList<std::pair<QString, QByteArray>> &categories,
                            Boxes boxes = Boxes::Scripted)
    {
        for (const auto &[name, bytes] : categories)
            dir.writeCategory(name, bytes);
        const QString previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        windows = std::make_unique<ProgramWindows>();
        QDir::setCurrent(previous);
        if (boxes == Boxes::Scripted)
            window().ports().startScript();
        window().show();
        if (!QTest::qWaitForWindowExposed(&window()))
            qFatal("main window not shown");
    }

    MainWindow &window() { return windows->mainWindow; }
    Session &session() { return window().session(); }
    ItemListPresenter &presenter() { return window().presenter(); }

    // The texts of the error boxes shown so far.
    QStringList errors()
    {
        QStringList texts;
        for (const WidgetPorts::Shown &shown : window().ports().shown()) {
            if (shown.kind == WidgetPorts::Kind::Error)
                texts.append(shown.text);
        }
        return texts;
    }

    // The item list's entries in order, each after "+" when checked and "-" when not.
    QStringList items()
    {
        QStringList result;
        for (qsizetype i = 0; i < presenter().itemList().count(); ++i)
            result.append((presenter().itemList().isChecked(i) ? u'+' : u'-') +
                          presenter().itemList().displayText(i));
        return result;
    }

    // A click in the middle of the row's entry.
    static void click(FlatListView *view, int row)
    {
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    }
};
