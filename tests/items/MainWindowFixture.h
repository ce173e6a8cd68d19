#pragma once

#include "app/MainWindow.h"

#include "TempStartDir.h"

#include <functional>
#include <memory>
#include <QByteArrayList>
#include <QStringList>

class QDialog;
class QWidget;

// A main window started in a start directory of its own, which stays the current directory, with
// the category "K" written from a kwBytes fixture and opened as a click on it would.
struct MainWindowFixture {
    explicit MainWindowFixture(const char *file);
    ~MainWindowFixture();
    MainWindowFixture(const MainWindowFixture &) = delete;
    MainWindowFixture &operator=(const MainWindowFixture &) = delete;

    Session &session() { return window->session(); }
    ItemListPresenter &presenter() { return window->presenter(); }
    WidgetPorts &ports() { return window->ports(); }
    // Clicks the first entry of that name, as bytes, in the item list.
    void chooseItem(const QByteArray &name);
    QByteArray file() const { return dir.readCategory(QStringLiteral("K")); }
    // The item list, each entry's text followed by "+" when checked or "-" when not.
    QStringList list() const;
    QStringList messages() const;

    TempStartDir dir;
    QString previousDir;
    std::unique_ptr<MainWindow> window;
};

// What one showing of a modal dialog looked like to the steps run while it was on screen.
struct Showing {
    bool shown = false;
    // Whether the dialog was still open after the steps; it is then closed with "Anuluj".
    bool openAfterSteps = false;
};

// Starts the dialog's command with start and runs steps once the dialog is on screen.
Showing showAndRun(QDialog &dialog, const std::function<void()> &start, const std::function<void()> &steps);

QWidget *child(QWidget *dialog, const char *name);
// Types text into the widget key by key, any character included, as a keyboard would.
void typeText(QWidget *widget, const QString &text);
// Selects the field's text and types over it.
void retype(QWidget *dialog, const char *field, const QString &text);
void click(QWidget *dialog, const char *name);
QString textOf(QWidget *dialog, const char *field);
// The fixed text a label, hint, button, check box, group or title bar shows.
QString shownText(QWidget *control);
// The row of a fixed-text table, its tag the control's name: the dialog carries its title, and the
// control shows the text and gives it to a screen reader as its name.
void verifyFixedText(QWidget *dialog, const QString &title, const QString &text);
// The fixed-text table of an item dialog: the texts both share, with its own title and command.
void addItemDialogTextRows(const char *title, const char *command);
bool isTicked(QWidget *dialog);
