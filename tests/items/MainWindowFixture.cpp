/*
 * Runs a real main window over a temporary start directory and works its dialogs with simulated
 * keys and clicks. The constructor writes the category and loads it into the window's session and
 * presenter, which the tests then read through the fixture. showAndRun() joins a test's steps to a
 * modal dialog: a timer set before the blocking start fires inside the dialog's event loop. The
 * remaining helpers find a control by its name and type into it, click it or read it.
 */
#include "MainWindowFixture.h"

#include "browse/ItemDetails.h"
#include "browse/LoadCategory.h"
#include "controls/TitleBar.h"
#include "format/Cp1250.h"

#include "NamedChild.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

MainWindowFixture::MainWindowFixture(const char *file) : previousDir(QDir::currentPath())
{
    dir.writeCategory(QStringLiteral("K"), kwBytes(file));
    QDir::setCurrent(dir.path());
    // Made after the change of directory, because the window is given no path.
    window = std::make_unique<MainWindow>();
    ports().startScript();
    loadCategory(session(), presenter(), ports(), "K.kw");
}

MainWindowFixture::~MainWindowFixture()
{
    // The window goes while its start directory is still current. The old directory is restored
    // before the member dir is destroyed, which happens after this body.
    window.reset();
    QDir::setCurrent(previousDir);
}

void MainWindowFixture::chooseItem(const QByteArray &name)
{
    const qsizetype row = presenter().itemList().indexOf(name);
    // qFatal() ends the test program, so a misspelt name stops here and does not go on as a
    // negative row.
    if (row < 0)
        qFatal("no entry %s", name.constData());
    showItemDetails(session(), presenter(), ports(), row);
}

QStringList MainWindowFixture::list() const
{
    const SortedListModel &items = window->presenter().itemList();
    QStringList result;
    for (qsizetype row = 0; row < items.count(); ++row)
        result.append(Cp1250::decode(items.text(row)) + (items.isChecked(row) ? u'+' : u'-'));
    return result;
}

QStringList MainWindowFixture::messages() const
{
    QStringList result;
    for (const WidgetPorts::Shown &shown : window->ports().shown())
        result.append(shown.text);
    return result;
}

Showing showAndRun(QDialog &dialog, const std::function<void()> &start, const std::function<void()> &steps)
{
    Showing showing;
    // Owned here, so a dialog that never opened leaves no step behind for a later test.
    QTimer onScreen;
    onScreen.setSingleShot(true);
    QObject::connect(&onScreen, &QTimer::timeout, &dialog, [&] {
        showing.shown = dialog.isVisible();
        steps();
        // Read before reject(), which would hide that the steps left the dialog open. Without
        // reject() an open dialog would keep start() from returning.
        showing.openAfterSteps = dialog.isVisible();
        if (dialog.isVisible())
            dialog.reject();
    });
    onScreen.start(0);
    start();
    return showing;
}

QWidget *child(QWidget *dialog, const char *name)
{
    return namedChild<QWidget>(*dialog, QString::fromLatin1(name));
}

void typeText(QWidget *widget, const QString &text)
{
    // Each character goes straight to the widget as the event's text with no real key code, so "ż"
    // needs no matching keyboard layout.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void retype(QWidget *dialog, const char *field, const QString &text)
{
    auto *edit = qobject_cast<QLineEdit *>(child(dialog, field));
    edit->selectAll();
    // Typing replaces the selection, but an empty text types nothing, so the selected text has to
    // be deleted with a key.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    typeText(edit, text);
}

void click(QWidget *dialog, const char *name)
{
    QTest::mouseClick(child(dialog, name), Qt::LeftButton);
}

QString textOf(QWidget *dialog, const char *field)
{
    return qobject_cast<QLineEdit *>(child(dialog, field))->text();
}

QString shownText(QWidget *control)
{
    if (auto *label = qobject_cast<QLabel *>(control))
        return label->text();
    // Check boxes end up here too, since QCheckBox derives from QAbstractButton.
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->text();
    if (auto *group = qobject_cast<QGroupBox *>(control))
        return group->title();
    if (auto *bar = qobject_cast<TitleBar *>(control))
        return bar->caption();
    qFatal("%s shows no fixed text", qPrintable(control->objectName()));
}

void verifyFixedText(QWidget *dialog, const QString &title, const QString &text)
{
    QCOMPARE(dialog->windowTitle(), title);
    // The control comes from the current row's tag, so the caller must be a data-driven test whose
    // tags are control names.
    QWidget *control = child(dialog, QTest::currentDataTag());
    QCOMPARE(shownText(control), text);
    QCOMPARE(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name), text);
}

void addItemDialogTextRows(const char *title, const char *command)
{
    QTest::addColumn<QString>("text");
    // The literals hold UTF-8, so the Polish letters need fromUtf8().
    const auto row = [](const char *control, const char *text) {
        QTest::newRow(control) << QString::fromUtf8(text);
    };
    row("titleBar", title);
    row("itemGroup", "Pozycja");
    row("nameCaption", "Wpisz nazwę pozycji:");
    row("nameHint", "max 50 znaków");
    row("checkedBox", "Pozycja zaznaczona.");
    row("descriptionGroup", "Opis pozycji");
    row("descriptionHint", "max 70 znaków w każdej linii");
    row("commandButton", command);
    row("cancelButton", "Anuluj");
}

bool isTicked(QWidget *dialog)
{
    return qobject_cast<QCheckBox *>(child(dialog, "checkedBox"))->isChecked();
}
