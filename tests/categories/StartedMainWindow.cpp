/*
 * Runs a whole main window in a temporary directory and gives tests helpers to drive its dialogs
 * and read its lists and messages. The categories are written and the current directory is set
 * before the window is built; the destructor restores the directory.
 */
#include "StartedMainWindow.h"

#include <QDir>
#include <QTest>
#include <QTimer>

StartedMainWindow::StartedMainWindow(const QStringList &categories) : previousDirectory(QDir::currentPath())
{
    for (const QString &name : categories)
        dir.writeCategory(name, kwBytes("A|0\n \n \n"));
    QDir::setCurrent(dir.path());
    window = std::make_unique<MainWindow>();
    window->ports().startScript();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("main window not shown");
}

StartedMainWindow::~StartedMainWindow()
{
    // This runs before the members are destroyed: then the window goes first and the temporary
    // directory last.
    QDir::setCurrent(previousDirectory);
}

QStringList StartedMainWindow::listedCategories() const
{
    QStringList names;
    const SortedListModel &list = window->session().categoryList();
    for (int row = 0; row < list.count(); ++row)
        names.append(list.displayText(row));
    return names;
}

QStringList StartedMainWindow::shownTexts(WidgetPorts::Kind kind) const
{
    QStringList texts;
    for (const WidgetPorts::Shown &shown : window->ports().shown()) {
        if (shown.kind == kind)
            texts.append(shown.text);
    }
    return texts;
}

QStringList StartedMainWindow::startDirEntries() const
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

void whenShown(QDialog &dialog, std::function<void()> actions)
{
    // Fires from the dialog's own event loop, so call whenShown() before exec(); if the dialog is
    // destroyed first, the actions are dropped.
    QTimer::singleShot(0, &dialog, [&dialog, actions] {
        actions();
        if (dialog.isVisible())
            dialog.done(QDialog::Rejected);
    });
}

bool waitUntilClosed(QDialog &dialog)
{
    return QTest::qWaitFor([&] { return !dialog.isVisible(); }, 10000);
}

void typeInto(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // The text carries the letter, so no key code is needed.
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
