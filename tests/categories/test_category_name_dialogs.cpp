/*
 * Drives the add, rename and import category dialogs as a user would, against a started main
 * window and a temporary category directory. Interaction tests hand a callback to whenShown before
 * calling start(); the callback types, clicks and stores what it saw in locals, which are compared
 * once start() has returned. The checks then cover the messages shown, the files on disk, the
 * listed categories and the session's current category. Rename needs a category set in the session
 * beforehand, while add works without one.
 */
#include "categories/AddCategoryDialog.h"
#include "categories/ImportDialog.h"
#include "categories/RenameCategoryDialog.h"
#include "controls/Cp1250Validator.h"
#include "controls/ShadedLabel.h"
#include "disk/CategoryPaths.h"
#include "NamedChild.h"
#include "StartedMainWindow.h"
#include "TestMain.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace
{

// The dialog the running row is tagged with: "add", "rename" or "import".
std::unique_ptr<CategoryNameDialog> makeDialogOfRow(StartedMainWindow &main)
{
    // The row's tag picks the type, so a test using this must name its rows after these kinds; a
    // tag that is neither of the first two gives the import dialog.
    const QByteArray kind(QTest::currentDataTag());
    if (kind == "add")
        return std::make_unique<AddCategoryDialog>(main.window.get(), main.session(), main.presenter(),
                                                   main.ports());
    if (kind == "rename")
        return std::make_unique<RenameCategoryDialog>(main.window.get(), main.session(), main.ports());
    return std::make_unique<ImportDialog>(main.window.get(), main.session(), main.ports());
}

bool overlaps(const QWidget *a, const QWidget *b)
{
    // Geometry is relative to the parent, so the answer only means something for siblings.
    // Rectangles that merely sit side by side do not intersect.
    return a->geometry().intersects(b->geometry());
}

} // namespace

class TestCategoryNameDialogs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void laysOutTheNameRow_data();
    void laysOutTheNameRow();
    void addsThroughTheDialog_data();
    void addsThroughTheDialog();
    void nameBoxTakesNoTwentySixthCharacter();
    void renamesThroughTheDialog_data();
    void renamesThroughTheDialog();
    void renameShowsALongStoredNameWhole_data();
    void renameShowsALongStoredNameWhole();
    void renameWithoutCategoryNeverOpens();
};

void TestCategoryNameDialogs::laysOutTheNameRow_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("command");
    QTest::newRow("add") << "Dodaj kategorię" << QSize(237, 105) << "Dodaj";
    QTest::newRow("rename") << "Zmień nazwę kategorii" << QSize(238, 105) << "Zmień";
    QTest::newRow("import") << "Importuj kategorie" << QSize(230, 113) << "Importuj";
}

void TestCategoryNameDialogs::laysOutTheNameRow()
{
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    QFETCH(QString, command);
    StartedMainWindow main;
    auto dialog = makeDialogOfRow(main);

    QCOMPARE(dialog->windowTitle(), caption);
    QCOMPARE(dialog->size(), size);
    auto *label = namedChild<QLabel>(*dialog, "nameCaption");
    auto *hint = namedChild<ShadedLabel>(*dialog, "nameHint");
    auto *name = namedChild<QLineEdit>(*dialog, "nameBox");
    auto *commandButton = namedChild<QPushButton>(*dialog, "commandButton");
    auto *cancel = namedChild<QPushButton>(*dialog, "cancelButton");
    QCOMPARE(label->text(), QStringLiteral("Wpisz nazwę kategorii"));
    QCOMPARE(hint->text(), QStringLiteral("max 25 znaków"));
    QVERIFY(!hint->isEnabled());
    QCOMPARE(hint->effect(), ShadedLabel::Plain);
    QCOMPARE(name->maxLength(), 25);
    QVERIFY(qobject_cast<const Cp1250Validator *>(name->validator()));
    QCOMPARE(commandButton->text(), command);
    QCOMPARE(cancel->text(), QStringLiteral("Anuluj"));

    // Top to bottom, left to right, nothing covering anything else, all inside the panel.
    const QRect inside = dialog->panel()->rect();
    for (const QWidget *w :
         std::initializer_list<const QWidget *>{label, hint, name, commandButton, cancel}) {
        // contains() accepts a widget that touches the panel's edge. The comparison makes sense
        // only for direct children of the panel, which the next check confirms.
        QVERIFY2(inside.contains(w->geometry()), qPrintable(w->objectName()));
        QVERIFY2(w->parentWidget() == dialog->panel(), qPrintable(w->objectName()));
    }
    QVERIFY(!overlaps(label, hint) && hint->x() > label->x());
    // bottom() is y + height - 1, so >= lets the box share one pixel row with the captions: a
    // label at y 10 with height 13 ends at 22, and a box at y 22 passes. The command button has to
    // clear the box entirely.
    QVERIFY(name->y() >= label->geometry().bottom() && name->y() >= hint->geometry().bottom());
    QVERIFY(commandButton->y() > name->geometry().bottom());
    QVERIFY(!overlaps(commandButton, cancel) && cancel->x() > commandButton->x());
    // Dialogs without a gauge skip this; where there is one, it lies below the Anuluj button.
    if (auto *gauge = dialog->findChild<QProgressBar *>(QStringLiteral("importGauge"))) {
        QVERIFY(inside.contains(gauge->geometry()));
        QVERIFY(gauge->y() > cancel->geometry().bottom());
    }

    // Tab has to go from the name to the command and then to Anuluj. nextInFocusChain gives the
    // immediate neighbour, so no other widget may come between.
    QCOMPARE(name->nextInFocusChain(), commandButton);
    QCOMPARE(commandButton->nextInFocusChain(), cancel);
}

void TestCategoryNameDialogs::addsThroughTheDialog_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("added");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("errorReported");

    QTest::newRow("new name, spaces kept") << " Nowa "
                                           << "commandButton" << true << true << QStringList() << false;
    QTest::newRow("taken in another case")
        << "ALFA"
        << "commandButton" << false << false << QStringList{"Kategoria \"ALFA\" już istnieje !"} << false;
    QTest::newRow("empty") << ""
                           << "commandButton" << false << false
                           << QStringList{"Musisz wpisać nazwę kategorii !"} << false;
    // The file would land beside Kat, so the refusal goes through the error port and not as an
    // information message.
    QTest::newRow("outside Kat") << "../x"
                                 << "commandButton" << false << false << QStringList() << true;
    QTest::newRow("Anuluj") << "Nowa"
                            << "cancelButton" << false << true << QStringList() << false;
}

void TestCategoryNameDialogs::addsThroughTheDialog()
{
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(bool, added);
    QFETCH(bool, closes);
    QFETCH(QStringList, messages);
    QFETCH(bool, errorReported);
    StartedMainWindow main({"Alfa"});
    main.session().setCategoryFile("Alfa.kw");
    AddCategoryDialog dialog(main.window.get(), main.session(), main.presenter(), main.ports());
    auto *name = namedChild<QLineEdit>(dialog, "nameBox");
    // Text left from an earlier use must be gone when the dialog opens, so start() has to clear
    // the box.
    name->setText(QStringLiteral("z poprzedniego razu"));

    // The placeholder text and the false focus flag fail the checks below if the callback never
    // runs, so a dialog that does not open cannot pass.
    QString textOnOpening = QStringLiteral("<not shown>");
    bool focused = false;
    bool openAfterClick = false;
    // QCOMPARE and QVERIFY would only return from the lambda, not from the test, so it stores its
    // results for checking after start().
    whenShown(dialog, [&] {
        textOnOpening = name->text();
        // Focus arrives through window events, so the event loop has to run before it can be seen.
        focused = QTest::qWaitFor([&] { return name->hasFocus(); });
        typeInto(name, typed);
        QTest::mouseClick(namedChild<QPushButton>(dialog, qPrintable(button)), Qt::LeftButton);
        openAfterClick = dialog.isVisible();
    });
    dialog.start();

    QCOMPARE(textOnOpening, QString());
    QVERIFY(focused);
    // A refused name keeps the add dialog open for another try; success and Anuluj close it.
    QCOMPARE(openAfterClick, !closes);
    QCOMPARE(main.shownTexts(WidgetPorts::Kind::Information), messages);
    QCOMPARE(main.shownTexts(WidgetPorts::Kind::Error).size(), errorReported ? 1 : 0);
    // Nothing may appear next to Kat, which is where the ../x row would put its file.
    QCOMPARE(main.startDirEntries(), QStringList{"Kat"});
    if (added) {
        // The leading space survives into the file name and sorts first, so " Nowa.kw" comes
        // before "Alfa.kw".
        QCOMPARE(main.dir.katEntries(), (QStringList{typed + ".kw", "Alfa.kw"}));
        QCOMPARE(main.dir.readCategory(typed), QByteArray());
        QCOMPARE(main.listedCategories().size(), 2);
        QVERIFY(main.listedCategories().contains(typed));
        // Adding drops the current selection, Alfa here, while a refusal or Anuluj leaves it.
        QCOMPARE(main.session().currentCategory(), QString());
    } else {
        QCOMPARE(main.dir.katEntries(), QStringList{"Alfa.kw"});
        QCOMPARE(main.listedCategories(), QStringList{"Alfa"});
        QCOMPARE(main.session().currentCategory(), QStringLiteral("Alfa"));
    }
}

void TestCategoryNameDialogs::nameBoxTakesNoTwentySixthCharacter()
{
    StartedMainWindow main;
    AddCategoryDialog dialog(main.window.get(), main.session(), main.presenter(), main.ports());
    // This is 26 characters, with each accented letter counting as one. The box drops the final y
    // and keeps the first 25, ending in ąśćx.
    const QString typed = QStringLiteral("Kategoria ze znakami ąśćxy");
    QCOMPARE(typed.size(), 26);
    const QString kept = typed.left(25);
    whenShown(dialog, [&] {
        auto *name = namedChild<QLineEdit>(dialog, "nameBox");
        typeInto(name, typed);
        QTest::mouseClick(namedChild<QPushButton>(dialog, "commandButton"), Qt::LeftButton);
    });
    dialog.start();

    QCOMPARE(main.dir.katEntries(), QStringList{kept + QStringLiteral(".kw")});
    QCOMPARE(main.listedCategories(), QStringList{kept});
}

void TestCategoryNameDialogs::renamesThroughTheDialog_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("kat");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("messages");
    // kat is the whole directory after the click, and current is the category that must hold the
    // original content: typing Beta leaves Beta.kw and Gamma.kw, with the content under Beta.
    QTest::newRow("new name") << "Beta" << QStringList{"Beta.kw", "Gamma.kw"} << "Beta" << QStringList();
    // The category's own name counts as taken too, so confirming without a change gives the
    // message and leaves the file alone.
    QTest::newRow("unchanged") << "Alfa" << QStringList{"Alfa.kw", "Gamma.kw"} << "Alfa"
                               << QStringList{"Kategoria \"Alfa\" już istnieje !"};
    QTest::newRow("another's name") << "gamma" << QStringList{"Alfa.kw", "Gamma.kw"} << "Alfa"
                                    << QStringList{"Kategoria \"gamma\" już istnieje !"};
}

void TestCategoryNameDialogs::renamesThroughTheDialog()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, kat);
    QFETCH(QString, current);
    QFETCH(QStringList, messages);
    StartedMainWindow main({"Alfa", "Gamma"});
    const QByteArray content = kwBytes("Pierwsza|-1\nopis|x\n|\n");
    // Replaces Alfa's file with known bytes, so that reading them back under the new name proves
    // the content moved with it.
    main.dir.writeCategory(QStringLiteral("Alfa"), content);
    main.session().setCategoryFile("Alfa.kw");
    RenameCategoryDialog dialog(main.window.get(), main.session(), main.ports());

    QString textOnOpening;
    bool focused = false;
    bool openAfterClick = true;
    whenShown(dialog, [&] {
        auto *name = namedChild<QLineEdit>(dialog, "nameBox");
        textOnOpening = name->text();
        focused = QTest::qWaitFor([&] { return name->hasFocus(); });
        // The box opens holding the old name; without this the typed text could be joined to it.
        name->clear();
        typeInto(name, typed);
        QTest::mouseClick(namedChild<QPushButton>(dialog, "commandButton"), Qt::LeftButton);
        openAfterClick = dialog.isVisible();
    });
    dialog.start();

    QCOMPARE(textOnOpening, QStringLiteral("Alfa"));
    QVERIFY(focused);
    // Unlike add, rename closes even when the name is refused. The flag starts as true, so a
    // callback that never ran fails here.
    QVERIFY(!openAfterClick);
    QCOMPARE(main.shownTexts(WidgetPorts::Kind::Information), messages);
    QCOMPARE(main.dir.katEntries(), kat);
    QCOMPARE(main.dir.readCategory(current), content);
    QCOMPARE(main.session().currentCategory(), current);
    // Turns the expected file names into category names, such as Beta.kw into Beta, since the list
    // shows them without the ending.
    QStringList listed = kat;
    listed.replaceInStrings(QStringLiteral(".kw"), QString());
    QCOMPARE(main.listedCategories(), listed);
}

void TestCategoryNameDialogs::renameShowsALongStoredNameWhole_data()
{
    // A category named elsewhere, longer than the 25 characters the box lets anyone type.
    const QString stored = QStringLiteral("Kategoria z bardzo długą nazwą");
    QTest::addColumn<int>("backspaces");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("unchanged") << 0 << "" << stored
                               << QStringList{"Kategoria \"Kategoria z bardzo długą nazwą\" już istnieje !"};
    // The stored name has 30 characters, already past the limit, so the x is refused and the
    // unchanged name is reported as taken.
    QTest::newRow("typed at the end")
        << 0 << "x" << stored << QStringList{"Kategoria \"Kategoria z bardzo długą nazwą\" już istnieje !"};
    // Six backspaces cut 30 characters to 24, which leaves room for A as the 25th; B and C are
    // refused.
    QTest::newRow("shortened, then typed up to the limit")
        << 6 << "ABC" << QStringLiteral("Kategoria z bardzo długąA") << QStringList();
}

void TestCategoryNameDialogs::renameShowsALongStoredNameWhole()
{
    QFETCH(int, backspaces);
    QFETCH(QString, typed);
    QFETCH(QString, current);
    QFETCH(QStringList, messages);
    const QString stored = QStringLiteral("Kategoria z bardzo długą nazwą");
    StartedMainWindow main({stored});
    main.session().setCategoryFile(CategoryPaths::fileNameOf(stored));
    RenameCategoryDialog dialog(main.window.get(), main.session(), main.ports());

    QString textOnOpening;
    whenShown(dialog, [&] {
        auto *name = namedChild<QLineEdit>(dialog, "nameBox");
        textOnOpening = name->text();
        // Puts the cursor after the last character and drops any selection, so that each backspace
        // removes one character and typing goes at the end.
        QTest::keyClick(name, Qt::Key_End);
        for (int i = 0; i < backspaces; ++i)
            QTest::keyClick(name, Qt::Key_Backspace);
        typeInto(name, typed);
        QTest::mouseClick(namedChild<QPushButton>(dialog, "commandButton"), Qt::LeftButton);
    });
    dialog.start();

    QCOMPARE(textOnOpening, stored);
    QCOMPARE(main.shownTexts(WidgetPorts::Kind::Information), messages);
    QCOMPARE(main.dir.katEntries(), QStringList{current + QStringLiteral(".kw")});
    QCOMPARE(main.session().currentCategory(), current);
}

void TestCategoryNameDialogs::renameWithoutCategoryNeverOpens()
{
    StartedMainWindow main({"Alfa"});
    // No category file is set in the session here, so start() has to show a message and return
    // without opening the dialog.
    RenameCategoryDialog dialog(main.window.get(), main.session(), main.ports());
    bool appeared = false;
    whenShown(dialog, [&] { appeared = dialog.isVisible(); });
    dialog.start();
    // Gives the queued check its turn; had the dialog opened, it would have run inside it.
    QCoreApplication::processEvents();

    QVERIFY(!appeared);
    QCOMPARE(main.shownTexts(WidgetPorts::Kind::Information), QStringList{"Musisz wybrać kategorię"});
    QCOMPARE(main.dir.katEntries(), QStringList{"Alfa.kw"});
}

KWIB_TEST_MAIN(TestCategoryNameDialogs)
#include "test_category_name_dialogs.moc"
