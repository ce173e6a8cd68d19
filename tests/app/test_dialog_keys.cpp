/*
 * Presses real keys in the program's dialogs and checks what Enter and Escape do to the files on
 * disk, and where the keyboard goes after a message box. Triggering a command does not return
 * until its dialog has closed, so each test first queues a zero timer whose callback runs inside
 * the dialog's event loop. The callback types, closes the dialog and leaves its findings in local
 * variables. The checks follow once trigger() returns.
 */
#include "StartedProgram.h"
#include "TestMain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace
{

// The program's windows in a start directory with one category, opened, its first item chosen.
struct ChosenItemProgram : StartedProgram {
    explicit ChosenItemProgram(Boxes boxes)
        : StartedProgram({{QStringLiteral("Zbiory"), kwBytes("Album|0\n | \n | \nMapa|-1\n | \n | \n")}},
                         boxes)
    {
        // The source for the import row. It is in place before the first snapshot, so its presence
        // does not count as a change.
        dir.writeFile(QStringLiteral("przywieziona.kw"), kwBytes("Obca|0\n | \n | \n"));
        window().activateWindow();
        // Keyboard focus needs an active window. qFatal ends the run, whereas a failed QVERIFY
        // would merely leave this constructor and let the test go on.
        if (!QTest::qWaitForWindowActive(&window()))
            qFatal("main window not active");
        click(window().categoryListView(), 0);
        click(window().itemListView(), 0);
    }

    // Every file under the start directory, by its path there, with its bytes.
    QMap<QString, QByteArray> files() const
    {
        // Keyed by path with the bytes as value, so comparing two snapshots reveals added,
        // removed, renamed and rewritten files alike. A file that cannot be opened is left out.
        QMap<QString, QByteArray> all;
        QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                all.insert(QDir(dir.path()).relativeFilePath(file.fileName()), file.readAll());
        }
        return all;
    }
};

// Looks in paths as well as contents, because a new category shows in a file name and a new item
// inside a file. The search respects case: "Przywieziona" is not found in the path
// "przywieziona.kw", so the import's source cannot pass for its result. The text has to fit
// Latin-1, as other characters would turn into question marks.
bool holds(const QMap<QString, QByteArray> &files, const QString &text)
{
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        if (it.key().contains(text) || it.value().contains(text.toLatin1()))
            return true;
    }
    return false;
}

} // namespace

class TestDialogKeys : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void enterPressesTheCommandEscapeCancels_data();
    void enterPressesTheCommandEscapeCancels();
    void keyboardReturnsWhereTheBoxBelonged_data();
    void keyboardReturnsWhereTheBoxBelonged();
};

void TestDialogKeys::enterPressesTheCommandEscapeCancels_data()
{
    using C = MainWindow::Command;
    QTest::addColumn<C>("command");
    QTest::addColumn<QString>("typeInto");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("keyOn");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("written");
    // Makes two rows per dialog with the same typing, such as "add category, Enter" and "add
    // category, Escape". They differ in the key and in whether a change on disk is expected.
    const auto rows = [](const char *dialog, C command, const char *typeInto, const char *text,
                         const char *enterOn) {
        QTest::addRow("%s, Enter", dialog)
            << command << QString::fromLatin1(typeInto) << QString::fromLatin1(text)
            << QString::fromLatin1(enterOn) << int(Qt::Key_Return) << true;
        QTest::addRow("%s, Escape", dialog)
            << command << QString::fromLatin1(typeInto) << QString::fromLatin1(text)
            << QString::fromLatin1(enterOn) << int(Qt::Key_Escape) << false;
    };
    rows("add category", C::AddCategory, "nameBox", "Nowa", "nameBox");
    rows("rename category", C::RenameCategory, "nameBox", "Inna", "nameBox");
    rows("import", C::ImportCategory, "nameBox", "Przywieziona", "nameBox");
    // From here on the key is pressed in another control than the one typed into, so Enter has to
    // work away from the name box too.
    rows("add item", C::AddItem, "nameBox", "Nowy", "descriptionBox2");
    rows("change item", C::ChangeItem, "nameBox", "Zmieniony", "checkedBox");
    rows("export", C::ExportFormatted, "description1RightSeparator", " ;; ", "numberingBox");
    // On the focused cancel button Enter presses that button, so nothing may be written although a
    // name was typed.
    QTest::newRow("Enter on a focused Anuluj") << C::AddCategory << "nameBox"
                                               << "Nowa"
                                               << "cancelButton" << int(Qt::Key_Return) << false;
}

// The keys every desktop has, in each of the program's dialogs, with the person's own typing.
void TestDialogKeys::enterPressesTheCommandEscapeCancels()
{
    QFETCH(MainWindow::Command, command);
    QFETCH(QString, typeInto);
    QFETCH(QString, text);
    QFETCH(QString, keyOn);
    QFETCH(int, key);
    QFETCH(bool, written);
    ChosenItemProgram program(StartedProgram::Boxes::Scripted);
    program.window().ports().queueFile(program.dir.path() + QStringLiteral("/przywieziona.kw"));
    program.window().ports().queueFile(program.dir.path() + QStringLiteral("/lista.txt"));
    const QMap<QString, QByteArray> before = program.files();

    bool leftOpen = false;
    // Queued before trigger(), which blocks while the dialog is open. A QVERIFY that fails in the
    // callback leaves just the callback.
    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        auto *field = dialog->findChild<QLineEdit *>(typeInto);
        field->setFocus();
        // Selecting first makes the typing replace whatever the field came up with, such as the
        // old name.
        field->selectAll();
        QTest::keyClicks(field, text);
        QWidget *target = dialog->findChild<QWidget *>(keyOn);
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key));
        // An import goes on after the key; it has ended when the dialog closes itself.
        leftOpen = !QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 10000);
        // A dialog still open after ten seconds is cancelled, so trigger() returns and the test
        // fails instead of hanging.
        if (leftOpen)
            dialog->findChild<QPushButton *>(QStringLiteral("cancelButton"))->click();
    });
    program.window().action(command)->trigger();

    QVERIFY(!leftOpen);
    const QMap<QString, QByteArray> after = program.files();
    // Enter must change something and leave the typed text on disk; Escape must leave every file
    // read byte for byte the same.
    if (written) {
        QVERIFY(after != before);
        QVERIFY(holds(after, text));
    } else {
        QCOMPARE(after, before);
    }
}

void TestDialogKeys::keyboardReturnsWhereTheBoxBelonged_data()
{
    using C = MainWindow::Command;
    QTest::addColumn<C>("command");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("dialogStays");
    // "Zbiory" is the category's own present name, and entering it again is answered as a name
    // already taken.
    QTest::newRow("the message closes the rename dialog") << C::RenameCategory << "Zbiory"
                                                          << "Kategoria \"Zbiory\" już istnieje !" << false;
    // Empty text sends no keys, so the name box is submitted as it came up.
    QTest::newRow("the message closes the add item dialog") << C::AddItem << ""
                                                            << "Musisz wpisać nazwę pozycji !" << false;
    QTest::newRow("the add category dialog stays") << C::AddCategory << ""
                                                   << "Musisz wpisać nazwę kategorii !" << true;
}

// A real box comes up over a dialog and is answered; the keyboard goes back to the dialog, or to
// the main window when the dialog closed after the box.
void TestDialogKeys::keyboardReturnsWhereTheBoxBelonged()
{
    QFETCH(MainWindow::Command, command);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(bool, dialogStays);
    ChosenItemProgram program(StartedProgram::Boxes::Real);

    QString shown;
    bool stayed = false;
    bool dialogHadTheKeyboard = false;
    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("nameBox"));
        name->selectAll();
        QTest::keyClicks(name, typed);
        // This inner timer has to be queued before the click on the command button, because that
        // click returns only after the box is answered.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            shown = box->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("commandButton")), Qt::LeftButton);
        // The box is gone by now, so this tells whether the dialog outlived it.
        stayed = dialog->isVisible();
        if (stayed) {
            // Activation reaches the application with a delay, so it is waited for and not read at
            // once.
            dialogHadTheKeyboard =
                QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; });
            dialog->findChild<QPushButton *>(QStringLiteral("cancelButton"))->click();
        }
    });
    program.window().action(command)->trigger();

    QCOMPARE(shown, message);
    QCOMPARE(stayed, dialogStays);
    // Where the dialog closed, the flag keeps its initial false, which equals dialogStays, so one
    // comparison serves both cases.
    QCOMPARE(dialogHadTheKeyboard, dialogStays);
    QTRY_COMPARE(QApplication::activeWindow(), &program.window());
    // The focus has to be on a control inside the main window; no focus at all, or focus on the
    // window itself, fails.
    QVERIFY(program.window().isAncestorOf(QApplication::focusWidget()));
}

KWIB_TEST_MAIN(TestDialogKeys)
#include "test_dialog_keys.moc"
