/*
 * Checks the message boxes, file dialogs and clipboard access that WidgetPorts provides. Boxes and
 * dialogs made by its static functions are inspected without being run, while confirm() is run for
 * real with an answer scheduled beforehand. After startScript() the same requests take queued
 * answers and are recorded instead of appearing on screen. The expected Polish texts depend on
 * initTestCase, which Qt Test runs once before the other slots.
 */
#include "app/QtTexts.h"
#include "app/WidgetPorts.h"
#include "TestMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace
{

// The & that marks a shortcut letter is removed from a copy of each text, so the buttons
// themselves stay as they are. Sorting makes the result independent of the button order, which
// differs between platforms, so expected lists must be sorted too: Abort before OK.
QStringList buttonTexts(const QMessageBox &box)
{
    QStringList texts;
    for (QAbstractButton *button : box.buttons())
        texts.append(button->text().remove(u'&'));
    texts.sort();
    return texts;
}

// Answers the next message box that comes up the way the person would.
void answerNextBox(const std::function<void(QMessageBox *)> &answer)
{
    // The timer fires once an event loop runs, and that is the loop the modal box starts for
    // itself. This function therefore has to be called before the call that opens the box, which
    // does not return until the box is answered. The answer is captured by copy because the
    // caller's temporary function object is gone by then.
    QTimer::singleShot(0, [answer] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        answer(box);
    });
}

} // namespace

class TestWidgetPorts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Every test here runs with Qt's own Polish texts loaded, as the program does.
    void initTestCase();
    void boxesHaveTheirTitlesIconsAndButtons_data();
    void boxesHaveTheirTitlesIconsAndButtons();
    void onlyOkConfirms_data();
    void onlyOkConfirms();
    void fileDialogsAreSetUpForTheirUse();
    void fileDialogsAndEditMenusSpeakPolish();
    void onlyAskedForDialogsListHiddenFiles_data();
    void onlyAskedForDialogsListHiddenFiles();
    void scriptAnswersAndRecordsWithoutShowing();
    void clipboardGetsTheText();
};

void TestWidgetPorts::initTestCase()
{
    // An empty optional means the texts were loaded; otherwise it holds the reason, which becomes
    // the failure message. value_or gives that message a valid value in either case.
    const std::optional<QString> problem = installPolishQtTexts();
    QVERIFY2(!problem, qPrintable(problem.value_or(QString())));
}

void TestWidgetPorts::boxesHaveTheirTitlesIconsAndButtons_data()
{
    using K = WidgetPorts::Kind;
    QTest::addColumn<K>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("escape");
    // The button names are expected in English even with the Polish texts loaded. A box with a
    // single OK has OK as its escape button too, so Escape can close it, and where there is a
    // choice Escape stands for Abort.
    QTest::newRow("information") << K::Information << "Information" << QMessageBox::Information
                                 << QStringList{"OK"} << "OK";
    QTest::newRow("confirm") << K::Confirm << "Confirm" << QMessageBox::Question << QStringList{"Abort", "OK"}
                             << "Abort";
    QTest::newRow("yes or abort") << K::YesAbort << "Information" << QMessageBox::Information
                                  << QStringList{"Abort", "Yes"} << "Abort";
    QTest::newRow("error") << K::Error << "Kwib 2" << QMessageBox::Critical << QStringList{"OK"} << "OK";
}

void TestWidgetPorts::boxesHaveTheirTitlesIconsAndButtons()
{
    QFETCH(WidgetPorts::Kind, kind);
    QFETCH(QString, title);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QStringList, buttons);
    QFETCH(QString, escape);
    // A name from a file that looks like markup is shown as it stands.
    const QString text = QStringLiteral("Potwierdź usunięcie pozycji \"Płyta <b>CD</b> &amp; 1 <brak>\"");
    // The box is only built, not run, so the test needs no answer to it.
    const auto box = WidgetPorts::makeMessageBox(kind, text, nullptr);
    QCOMPARE(box->windowTitle(), title);
    QCOMPARE(box->icon(), icon);
    QCOMPARE(box->text(), text);
    QCOMPARE(box->textFormat(), Qt::PlainText);
    // This is the name Qt gives to the label inside a message box. Checking the label as well as
    // the box shows that the tags and &amp; reach the screen as typed.
    const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->text(), text);
    QCOMPARE(buttonTexts(*box), buttons);
    // escapeButton() returns a button that was set explicitly, not one Qt picks by itself when the
    // box is shown, so the box has to name one for every kind.
    QCOMPARE(box->escapeButton()->text().remove(u'&'), escape);
}

void TestWidgetPorts::onlyOkConfirms_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<bool>("confirmed");
    // The numbers select the branch of the switch in the test, with 3 falling to its default
    // branch, which closes the box.
    QTest::newRow("OK") << 0 << true;
    QTest::newRow("Abort") << 1 << false;
    QTest::newRow("Escape") << 2 << false;
    QTest::newRow("closed") << 3 << false;
}

void TestWidgetPorts::onlyOkConfirms()
{
    QFETCH(int, how);
    QFETCH(bool, confirmed);
    QWidget window;
    window.show();
    WidgetPorts ports(&window);
    // The answer is scheduled first, since confirm() blocks until the box is gone.
    answerNextBox([how](QMessageBox *box) {
        switch (how) {
        case 0:
            box->button(QMessageBox::Ok)->click();
            break;
        case 1:
            box->button(QMessageBox::Abort)->click();
            break;
        case 2:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        default:
            box->close();
        }
    });
    QCOMPARE(ports.confirm(QStringLiteral("Usunąć?")), confirmed);
}

void TestWidgetPorts::fileDialogsAreSetUpForTheirUse()
{
    const auto save = WidgetPorts::makeFileDialog(
        WidgetPorts::Kind::SaveFile, QStringLiteral("plik tekstowy|*.txt"), nullptr, HiddenFiles::Listed);
    QCOMPARE(save->acceptMode(), QFileDialog::AcceptSave);
    // With this option Qt's dialog does not ask before a file is overwritten.
    QVERIFY(save->testOption(QFileDialog::DontConfirmOverwrite));
    // A filter written as "text|pattern" becomes Qt's "text (pattern)". The check on qtNameFilters
    // below shows that a string without a bar passes through unchanged.
    QCOMPARE(save->nameFilters(), QStringList({"plik tekstowy (*.txt)"}));
    // With no name proposed, Qt may report either no selection or the directory the dialog stands
    // in, so both are accepted; a file is not.
    QVERIFY(save->selectedFiles().isEmpty() || QFileInfo(save->selectedFiles().first()).isDir());

    const auto open = WidgetPorts::makeFileDialog(WidgetPorts::Kind::OpenFile,
                                                  QStringLiteral("Kategorie programu Kwib 2|*.kw"), nullptr,
                                                  HiddenFiles::PlatformDefault);
    QCOMPARE(open->acceptMode(), QFileDialog::AcceptOpen);
    QCOMPARE(open->nameFilters(), QStringList({"Kategorie programu Kwib 2 (*.kw)"}));
    QCOMPARE(qtNameFilters(QStringLiteral("Teksty (*.txt)")), QStringList({"Teksty (*.txt)"}));

    const auto named =
        WidgetPorts::makeFileDialog(WidgetPorts::Kind::SaveFile, QStringLiteral("Plik CSV|*.csv"), nullptr,
                                    HiddenFiles::PlatformDefault, QStringLiteral("Zbiory.csv"));
    // Only the file name is compared, because the directory depends on where the dialog opens.
    // value(0) gives an empty string for an empty list, so a missing proposal fails the comparison
    // instead of reading out of range.
    QCOMPARE(QFileInfo(named->selectedFiles().value(0)).fileName(), QStringLiteral("Zbiory.csv"));
}

void TestWidgetPorts::fileDialogsAndEditMenusSpeakPolish()
{
    const struct {
        WidgetPorts::Kind kind;
        const char *title;
        const char *accept;
    } dialogs[] = {{WidgetPorts::Kind::OpenFile, "Otwórz", "&Otwórz"},
                   {WidgetPorts::Kind::SaveFile, "Zachowaj jako", "&Zachowaj"}};
    for (const auto &expected : dialogs) {
        const auto dialog = WidgetPorts::makeFileDialog(expected.kind, QStringLiteral("plik tekstowy|*.txt"),
                                                        nullptr, HiddenFiles::PlatformDefault);
        // The dialog is shown before its texts are read, so they are checked as they stand on
        // screen.
        dialog->show();
        QCOMPARE(dialog->windowTitle(), QString::fromUtf8(expected.title));
        // This label belongs to the dialog Qt draws with its own widgets. A native system dialog
        // would have no such child, and the lookup would give null.
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("lookInLabel"))->text(),
                 QStringLiteral("Szukaj w:"));
        QStringList buttons;
        for (const QPushButton *button : dialog->findChildren<QPushButton *>())
            buttons.append(button->text());
        // The accept button is expected first and the cancel button second, with no other push
        // button in the dialog. The & is kept here, so the shortcut letter is checked too.
        QCOMPARE(buttons, (QStringList{QString::fromUtf8(expected.accept), QStringLiteral("Anuluj")}));
    }
    QLineEdit edit;
    // createStandardContextMenu hands the menu over to the caller, so the unique_ptr deletes it.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    // The first entry is Undo, and the shortcut follows its text after a tab.
    QCOMPARE(menu->actions().constFirst()->text(), QStringLiteral("&Cofnij\tCtrl+Z"));
}

void TestWidgetPorts::onlyAskedForDialogsListHiddenFiles_data()
{
    QTest::addColumn<WidgetPorts::Kind>("kind");
    QTest::addColumn<HiddenFiles>("hidden");
    QTest::addColumn<bool>("listed");
    using K = WidgetPorts::Kind;
    QTest::newRow("save, hidden files listed") << K::SaveFile << HiddenFiles::Listed << true;
    QTest::newRow("save, platform default") << K::SaveFile << HiddenFiles::PlatformDefault << false;
    QTest::newRow("open, platform default") << K::OpenFile << HiddenFiles::PlatformDefault << false;
}

void TestWidgetPorts::onlyAskedForDialogsListHiddenFiles()
{
    QFETCH(WidgetPorts::Kind, kind);
    QFETCH(HiddenFiles, hidden);
    QFETCH(bool, listed);
    const auto dialog =
        WidgetPorts::makeFileDialog(kind, QStringLiteral("plik tekstowy|*.txt"), nullptr, hidden);
    // Hidden files are listed when the filter contains QDir::Hidden. The flag has to be absent in
    // the default rows, so a dialog that turned it on for everyone would fail.
    QCOMPARE(dialog->filter().testFlag(QDir::Hidden), listed);
}

void TestWidgetPorts::scriptAnswersAndRecordsWithoutShowing()
{
    WidgetPorts ports;
    ports.startScript();
    // One answer and one file are queued for two questions and two file requests. The first of
    // each pair uses up what was queued; the second finds nothing left and gets false or an empty
    // path, the same as if the person had refused.
    ports.queueAnswer(true);
    ports.queueFile(QStringLiteral("/tmp/a.kw"));
    ports.information(QStringLiteral("Gotowe"));
    QVERIFY(ports.confirm(QStringLiteral("Pierwsze?")));
    QVERIFY(!ports.askYesAbort(QStringLiteral("Drugie?")));
    ports.reportError(QStringLiteral("Cannot create file x"));
    QCOMPARE(ports.chooseOpenFile(QStringLiteral("*.kw")), QStringLiteral("/tmp/a.kw"));
    QVERIFY(ports.chooseSaveFile(QStringLiteral("*.txt"), HiddenFiles::Listed, QStringLiteral("Zbiory.csv"))
                .isEmpty());
    // None of the six calls may have left a real dialog open.
    QVERIFY(!QApplication::activeModalWidget());

    using K = WidgetPorts::Kind;
    // The requests are recorded in the order they were made, with their texts. The error gains a
    // full stop on the way: "Cannot create file x" is recorded as "Cannot create file x.".
    const QList<std::pair<K, QString>> expected = {
        {K::Information, "Gotowe"},          {K::Confirm, "Pierwsze?"}, {K::YesAbort, "Drugie?"},
        {K::Error, "Cannot create file x."}, {K::OpenFile, "*.kw"},     {K::SaveFile, "*.txt"}};
    // Comparing the sizes first keeps the indexing in the loop within range.
    QCOMPARE(ports.shown().size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(ports.shown()[i].kind, expected[i].first);
        QCOMPARE(ports.shown()[i].text, expected[i].second);
    }
    // The save request came last, and its record also keeps the hidden-files choice and the
    // proposed name.
    QCOMPARE(ports.shown().constLast().hidden, HiddenFiles::Listed);
    QCOMPARE(ports.shown().constLast().proposedName, QStringLiteral("Zbiory.csv"));
}

void TestWidgetPorts::clipboardGetsTheText()
{
    WidgetPorts ports;
    ports.copyText(QStringLiteral("Łódź"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Łódź"));
    // Copying an empty text leaves the clipboard alone, so the earlier text is still there.
    ports.copyText(QString());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Łódź"));
}

KWIB_TEST_MAIN(TestWidgetPorts)
#include "test_widget_ports.moc"
