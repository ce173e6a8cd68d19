/*
 * Drives the print preview that printTable opens for a table of 120 rows, from the dialog's titles
 * and pages to a PDF printed from it and read back with pdftotext. printTable returns once the
 * preview closes, so a test's steps are queued on a zero timer beforehand and run inside the
 * dialog's event loop. Printing from the preview opens a second dialog, and the same timer is
 * nested once more for it. Titles and buttons are compared in Polish, so Qt's Polish texts have to
 * be installed before the first test.
 */
#include "app/QtTexts.h"
#include "FakePorts.h"
#include "table/TablePrinting.h"
#include "TestMain.h"

#include "NamedChild.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace
{

// Rows are asked for from 0: row 0 prints as "Płyta 1" with a tick, row 119 as "Płyta 120" without
// one.
const PrintedTable previewedTable{QStringLiteral("Płyty winylowe"), 120, [](qsizetype row) {
                                      ShownRow printed;
                                      printed.name = QStringLiteral("Płyta %1").arg(row + 1);
                                      printed.checked = row % 2 == 0;
                                      printed.descriptions[0] = QStringLiteral("Wytwórnia Muza");
                                      return printed;
                                  }};

// The tests get no pointer to the dialogs from printTable, so they are looked up by type among the
// visible top level windows; the result is null when none is open.
template <typename Dialog> Dialog *shownPrintingDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<Dialog *>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Runs step once the dialog printTable opens is on screen; the dialog is closed after it unless the
// step closed it, so a failing check cannot leave the test waiting.
void whilePreviewed(QWidget &window, const std::function<void(QPrintPreviewDialog &)> &step)
{
    QTimer::singleShot(0, [&] {
        // The pointer clears itself if the step leads to the dialog's deletion, so the check
        // afterwards does not touch a dead object.
        QPointer<QPrintPreviewDialog> preview = shownPrintingDialog<QPrintPreviewDialog>();
        if (!preview)
            return;
        step(*preview);
        if (preview && preview->isVisible())
            preview->reject();
    });
    FakePorts ports;
    printTable(&window, previewedTable, ports);
    QCOMPARE(ports.texts(), QStringList{});
}

QAction *previewAction(const QPrintPreviewDialog &preview, const QString &text)
{
    for (QAction *action : preview.findChildren<QAction *>()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Chooses printing to file in the desktop's print dialog, as the person does, and prints.
void printToFileThrough(QPrintDialog &dialog, const QString &file)
{
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Drukowanie"));
    // The names Qt's print dialog gives its list of printers and its file field.
    auto *printers = namedChild<QComboBox>(dialog, QStringLiteral("printers"));
    // Found by its text, because the printers listed beside it differ between machines; findText
    // gives -1 when the entry is missing.
    const int toFile = printers->findText(QStringLiteral("Drukuj do pliku (PDF)"));
    QVERIFY(toFile >= 0);
    printers->setCurrentIndex(toFile);
    namedChild<QLineEdit>(dialog, QStringLiteral("filename"))->setText(file);
    dialog.accept();
}

} // namespace

class TestTablePrintPreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before the other slots; the call has to give a false value for the tests to go on.
    void initTestCase() { QVERIFY(!installPolishQtTexts()); }

    void thePreviewShowsThePagesModallyOverTheTableWindow()
    {
        QWidget window;
        window.show();
        // A failed check inside the steps leaves just the lambda, and without a dialog the steps
        // do not run at all; the flag tells that second case.
        bool seen = false;
        whilePreviewed(window, [&](QPrintPreviewDialog &preview) {
            seen = true;
            QCOMPARE(preview.windowTitle(), QStringLiteral("Podgląd wydruku: Płyty winylowe"));
            QCOMPARE(preview.parentWidget(), &window);
            QVERIFY(preview.isModal());
            QCOMPARE(QApplication::activeModalWidget(), &preview);
            const auto *pages = preview.findChild<QPrintPreviewWidget *>();
            QVERIFY(pages);
            QVERIFY(pages->pageCount() > 1);
            // Qt's own texts, in Polish.
            QVERIFY(previewAction(preview, QStringLiteral("Wydrukuj")));
            QVERIFY(previewAction(preview, QStringLiteral("Ustawienia strony")));
        });
        QVERIFY(seen);
        QVERIFY(!shownPrintingDialog<QPrintPreviewDialog>());
    }

    void printingToAFileFromThePreviewGivesThePdf()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("płyty.pdf"));
        QWidget window;
        window.show();
        bool printDialogSeen = false;
        whilePreviewed(window, [&](QPrintPreviewDialog &preview) {
            // Queued before the trigger below, which holds this lambda until the print dialog
            // closes.
            QTimer::singleShot(0, [&] {
                QPointer<QPrintDialog> dialog = shownPrintingDialog<QPrintDialog>();
                if (!dialog)
                    return;
                printDialogSeen = true;
                printToFileThrough(*dialog, file);
                if (dialog && dialog->isVisible())
                    dialog->reject();
            });
            previewAction(preview, QStringLiteral("Wydrukuj"))->trigger();
        });
        QVERIFY(printDialogSeen);

        QProcess reader;
        reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        QVERIFY2(reader.waitForFinished(60000) && reader.exitCode() == 0, qPrintable(reader.errorString()));
        const QString text = QString::fromUtf8(reader.readAllStandardOutput());
        QVERIFY(text.contains(QStringLiteral("Płyty winylowe")));
        // The space after the number keeps "Płyta 10" or "Płyta 120" from passing as the first
        // row.
        QVERIFY(text.contains(QStringLiteral("Płyta 1 ")));
        QVERIFY(text.contains(QStringLiteral("Płyta 120")));
        const int pages = static_cast<int>(text.count(u'\f'));
        QVERIFY(pages > 1);
        // Both places take the same number, so with 4 pages the last foot has to read "Strona 4 z
        // 4".
        QVERIFY(text.contains(QStringLiteral("Strona %1 z %1").arg(pages)));
    }
};

KWIB_TEST_MAIN(TestTablePrintPreview)
#include "test_table_print_preview.moc"
