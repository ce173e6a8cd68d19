#include "categories/ImportDialog.h"
#include "NamedChild.h"
#include "StartedMainWindow.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

namespace
{

// Under 1024 bytes, so every step after the opening second waits 0 ms; bytes a text copy would spoil.
QByteArray smallSource()
{
    QByteArray bytes = kwBytes("Pierwsza|-1\nopis|\xB3\n|\n");
    bytes.append('\0');
    bytes.append("\r\r\n\x1A", 4);
    return bytes;
}

struct ImportDialogFixture {
    StartedMainWindow main{{"Alfa"}};
    ImportDialog dialog{main.window.get(), main.state(), main.ports()};
    QString source = main.dir.path() + QStringLiteral("/skad/zrodlo.kw");

    ImportDialogFixture() { main.dir.writeFile(QStringLiteral("skad/zrodlo.kw"), smallSource()); }

    QLineEdit *nameBox() { return namedChild<QLineEdit>(dialog, "nameBox"); }
    QPushButton *importButton() { return namedChild<QPushButton>(dialog, "commandButton"); }
    QPushButton *cancelButton() { return namedChild<QPushButton>(dialog, "cancelButton"); }
    QProgressBar *gauge() { return namedChild<QProgressBar>(dialog, "importGauge"); }
};

} // namespace

class TestImportDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void importsTheChosenFile();
    void keepsNameAndGaugeForTheNextOpening();
    void closesItselfWhenNoFileIsChosen_data();
    void closesItselfWhenNoFileIsChosen();
    void takenNameLeavesItOpenForAnotherName();
    void refusedCopyGivesTheControlsBack();
};

void TestImportDialog::importsTheChosenFile()
{
    ImportDialogFixture form;
    form.main.ports().queueFile(form.source);
    bool focused = false;
    bool lockedWhileRunning = false;
    bool stayedOpenOnClose = false;
    bool closed = false;
    whenShown(form.dialog, [&] {
        focused = QTest::qWaitFor([&] { return form.nameBox()->hasFocus(); });
        typeInto(form.nameBox(), QStringLiteral("Nowa"));
        QTest::mouseClick(form.importButton(), Qt::LeftButton);
        lockedWhileRunning = !form.nameBox()->isEnabled() && !form.importButton()->isEnabled() &&
                             !form.cancelButton()->isEnabled();
        form.dialog.reject();
        stayedOpenOnClose = form.dialog.isVisible();
        closed = waitUntilClosed(form.dialog);
    });
    form.dialog.start();

    QVERIFY(focused);
    QVERIFY(lockedWhileRunning);
    QVERIFY(stayedOpenOnClose);
    QVERIFY(closed);
    QCOMPARE(form.gauge()->maximum(), 100);
    QCOMPARE(form.gauge()->value(), 100);
    QCOMPARE(form.main.dir.readCategory(QStringLiteral("Nowa")), smallSource());
    QCOMPARE(form.main.dir.katEntries(), (QStringList{"Alfa.kw", "Nowa.kw"}));
    QCOMPARE(form.main.listedCategories(), (QStringList{"Alfa", "Nowa"}));
    QCOMPARE(form.main.shownTexts(WidgetPorts::Kind::Information), QStringList{"Importowanie zakończone !"});
    QCOMPARE(form.main.shownTexts(WidgetPorts::Kind::OpenFile).size(), 1);
}

void TestImportDialog::keepsNameAndGaugeForTheNextOpening()
{
    ImportDialogFixture form;
    form.main.ports().queueFile(form.source);
    whenShown(form.dialog, [&] {
        typeInto(form.nameBox(), QStringLiteral("Nowa"));
        QTest::mouseClick(form.importButton(), Qt::LeftButton);
        waitUntilClosed(form.dialog);
    });
    form.dialog.start();
    QCOMPARE(form.gauge()->value(), 100);

    form.main.ports().queueFile(form.source);
    QString nameOnOpening;
    int gaugeOnOpening = -1;
    bool closedByAnuluj = false;
    whenShown(form.dialog, [&] {
        nameOnOpening = form.nameBox()->text();
        gaugeOnOpening = form.gauge()->value();
        QTest::mouseClick(form.cancelButton(), Qt::LeftButton);
        closedByAnuluj = !form.dialog.isVisible();
    });
    form.dialog.start();

    QCOMPARE(nameOnOpening, QStringLiteral("Nowa"));
    QCOMPARE(gaugeOnOpening, 100);
    QVERIFY(closedByAnuluj);
    QCOMPARE(form.main.dir.katEntries(), (QStringList{"Alfa.kw", "Nowa.kw"}));
}

void TestImportDialog::closesItselfWhenNoFileIsChosen_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("question");
    QTest::newRow("cancelled, then Yes") << QString() << true << "Chcesz anulować importowanie kategorii ?";
    QTest::newRow("no such file, then Abort")
        << "/nie/ma/takiego.kw" << false << "Wybrana kategoria nie istnieje. Chcesz dalej importować ?";
}

void TestImportDialog::closesItselfWhenNoFileIsChosen()
{
    QFETCH(QString, chosen);
    QFETCH(bool, answer);
    QFETCH(QString, question);
    ImportDialogFixture form;
    form.nameBox()->setText(QStringLiteral("Nowa"));
    if (!chosen.isEmpty())
        form.main.ports().queueFile(chosen);
    form.main.ports().queueAnswer(answer);
    bool appeared = false;
    bool closedItself = false;
    whenShown(form.dialog, [&] {
        appeared = form.dialog.isVisible();
        closedItself = waitUntilClosed(form.dialog);
    });
    form.dialog.start();

    QVERIFY(appeared);
    QVERIFY(closedItself);
    QCOMPARE(form.main.shownTexts(WidgetPorts::Kind::YesAbort), QStringList{question});
    QCOMPARE(form.main.dir.katEntries(), QStringList{"Alfa.kw"});
    QCOMPARE(form.nameBox()->text(), QStringLiteral("Nowa"));
}

void TestImportDialog::takenNameLeavesItOpenForAnotherName()
{
    ImportDialogFixture form;
    form.main.ports().queueFile(form.source);
    bool openAfterTaken = false;
    bool closed = false;
    whenShown(form.dialog, [&] {
        typeInto(form.nameBox(), QStringLiteral("alfa"));
        QTest::mouseClick(form.importButton(), Qt::LeftButton);
        openAfterTaken = form.dialog.isVisible() && form.importButton()->isEnabled();
        form.nameBox()->clear();
        typeInto(form.nameBox(), QStringLiteral("Beta"));
        QTest::mouseClick(form.importButton(), Qt::LeftButton);
        closed = waitUntilClosed(form.dialog);
    });
    form.dialog.start();

    QVERIFY(openAfterTaken);
    QVERIFY(closed);
    QCOMPARE(form.main.shownTexts(WidgetPorts::Kind::Information),
             (QStringList{"Kategoria \"alfa\" już istnieje !", "Importowanie zakończone !"}));
    QCOMPARE(form.main.dir.readCategory(QStringLiteral("Alfa")), kwBytes("A|0\n \n \n"));
    QCOMPARE(form.main.dir.readCategory(QStringLiteral("Beta")), smallSource());
}

void TestImportDialog::refusedCopyGivesTheControlsBack()
{
    ImportDialogFixture form;
    form.main.ports().queueFile(form.source);
    bool controlsBack = false;
    bool open = false;
    whenShown(form.dialog, [&] {
        typeInto(form.nameBox(), QStringLiteral("Nowa"));
        QTest::mouseClick(form.importButton(), Qt::LeftButton);
        // Something takes the name during the opening second, before the copy.
        form.main.dir.writeCategory(QStringLiteral("NOWA"), "inny");
        controlsBack = QTest::qWaitFor([&] { return form.importButton()->isEnabled(); }, 10000);
        open = form.dialog.isVisible();
    });
    form.dialog.start();

    QVERIFY(controlsBack);
    QVERIFY(open);
    QVERIFY(form.nameBox()->isEnabled() && form.cancelButton()->isEnabled());
    QCOMPARE(form.main.shownTexts(WidgetPorts::Kind::Error).size(), 1);
    QCOMPARE(form.main.shownTexts(WidgetPorts::Kind::Information), QStringList());
    QCOMPARE(form.main.dir.katEntries(), (QStringList{"Alfa.kw", "NOWA.kw"}));
    QCOMPARE(form.main.dir.readCategory(QStringLiteral("NOWA")), QByteArray("inny"));
}

QTEST_MAIN(TestImportDialog)
#include "test_import_dialog.moc"
