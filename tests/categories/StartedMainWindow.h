#pragma once

#include "app/MainWindow.h"

#include "TempStartDir.h"

#include <functional>
#include <memory>
#include <QDialog>
#include <QString>
#include <QStringList>

// The main window started in a start directory of its own with scripted message boxes and file
// choices, shown so that its category list is loaded.
struct StartedMainWindow {
    explicit StartedMainWindow(const QStringList &categories = {});
    ~StartedMainWindow();

    Session &session() { return window->session(); }
    ItemListPresenter &presenter() { return window->presenter(); }
    WidgetPorts &ports() { return window->ports(); }
    QStringList listedCategories() const;
    QStringList shownTexts(WidgetPorts::Kind kind) const;
    QStringList startDirEntries() const;

    TempStartDir dir;
    QString previousDirectory;
    std::unique_ptr<MainWindow> window;
};

// Runs actions as soon as the modal dialog is on screen, then closes the dialog if they left it
// open, so a dialog that fails to close fails its test instead of hanging it.
void whenShown(QDialog &dialog, std::function<void()> actions);

// Types text key by key, letters beyond Latin-1 too.
void typeInto(QWidget *widget, const QString &text);

// Waits, running timers and painting meanwhile, until the dialog has closed; false if it did not.
bool waitUntilClosed(QDialog &dialog);
