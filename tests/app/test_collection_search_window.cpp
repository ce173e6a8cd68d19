/*
 * Drives the window that searches all categories at once, through real key and mouse events, and
 * checks its results, its summary line and what choosing a result does to the main window. The
 * search window is modal, so the steps taken in it are queued on a zero timer first and run inside
 * the event loop that opening it starts; the call that opened it returns once the window closes.
 * whileSearching wraps that order, and searchFor waits for a search to end. The fixture's category
 * bytes fix the expected counts and texts, so a change to them changes the expectations of several
 * tests.
 */
#include "controls/FlatGauge.h"
#include "controls/FlatListView.h"
#include "controls/TitleBar.h"
#include "disk/SystemError.h"
#include "StartedProgram.h"
#include "TestMain.h"

#include <functional>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace
{

// Each item is a line with its name and check mark, then two lines with two descriptions each. The
// bytes are in CP1250, where F3 is "ó" and B3 is "ł". In the first item the last description is
// filled and the third is blank, so a match in it shows that the search reaches the fourth field.
const QByteArray zbiory =
    kwBytes("Kolekcja znaczk\xF3w|-1\nalbum niebieski|strony 1-40\n |do uzupe\xB3nienia\n"
            "Mapa Europy|0\n | \n | \n");
// This item holds "mapa" both in its name and in its first description, so a search for it also
// shows that an item with two matches is listed once.
const QByteArray inne = kwBytes("Mapa \x9C"
                                "wiata|0\nstara mapa| \n | \n");

// The program's windows in a start directory of their own, its boxes scripted.
struct SearchingProgram : StartedProgram {
    // The extra categories are added to the three fixed ones. "Puste" is an empty file, so each
    // search also meets a category without items.
    explicit SearchingProgram(const QList<std::pair<QString, QByteArray>> &more = {})
        : StartedProgram(QList<std::pair<QString, QByteArray>>{{QStringLiteral("Zbiory"), zbiory},
                                                               {QStringLiteral("Inne"), inne},
                                                               {QStringLiteral("Puste"), QByteArray()}} +
                         more)
    {
    }

    // The same dialog object serves every opening in a test, which is why its text and size can be
    // checked again after it was closed.
    CollectionSearchDialog &dialog() { return windows->collectionSearchDialog; }

    // Opens the search window with Ctrl+F and, while it is up, takes the steps, the last of which
    // closes it; a step that fails closes it too, so the test can end.
    void whileSearching(const std::function<void(CollectionSearchDialog &)> &steps)
    {
        // The key belongs to the window, so it works once the window is the active one.
        window().activateWindow();
        if (!QTest::qWaitForWindowActive(&window()))
            qFatal("main window not active");
        // Queued before the key click below, because that click does not return while the modal
        // window is up.
        QTimer::singleShot(0, [this, steps] {
            // A failed QCOMPARE or QVERIFY only returns from the function it stands in. Without
            // this guard a step that fails would leave the window open, and the key click would
            // never return.
            const auto closeWhenLeftOpen = qScopeGuard([this] {
                if (dialog().isVisible())
                    dialog().reject();
            });
            QCOMPARE(QApplication::activeModalWidget(), &dialog());
            steps(dialog());
        });
        QTest::keyClick(window().itemListView(), Qt::Key_F, Qt::ControlModifier);
    }
};

QStringList shownResults(const CollectionSearchDialog &dialog)
{
    QStringList texts;
    for (int row = 0; row < dialog.results().rowCount(); ++row)
        texts.append(dialog.results().index(row).data().toString());
    return texts;
}

// Finds the label by its object name, so renaming it in the dialog breaks the searches here.
QString summary(const CollectionSearchDialog &dialog)
{
    return dialog.findChild<QLabel *>(QStringLiteral("resultSummary"))->text();
}

// Types the text and waits for the search it starts after the pause to end.
bool searchFor(CollectionSearchDialog &dialog, const QString &text)
{
    // The text has to differ from what the box holds: QLineEdit signals no change for an equal
    // text, so the pause would not start and the result would be false.
    dialog.searchBox()->setText(text);
    const auto *pause = dialog.findChild<QTimer *>(QStringLiteral("typingPause"));
    // The pause must have run out as well as the search, or the summary left by an earlier search
    // would pass for the new one's. The gauge has to be hidden too before the results are read.
    return pause->isActive() && QTest::qWaitFor([&] {
               return !summary(dialog).startsWith(u"Szukanie"_qs) && !pause->isActive() &&
                      !dialog.findChild<FlatGauge *>()->isVisible();
           });
}

} // namespace

// Each test makes its own program in its own start directory, so none depends on what another one
// left behind.
class TestCollectionSearchWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void opensFromTheKeyAndTheCategoryMenu_data();
    void opensFromTheKeyAndTheCategoryMenu();
    void findsAsThePersonTypesAndKeepsTheText();
    void aResultOpensItsCategoryAndMakesItsItemCurrent_data();
    void aResultOpensItsCategoryAndMakesItsItemCurrent();
    void aNewTextCancelsTheSearchUnderWay();
    void anUnreadableCategoryIsReportedOnce();
    void keepsTheFirstItemsAndLetsGoOfThemOnClosing();
    void growsAndKeepsItsSize();
};

void TestCollectionSearchWindow::opensFromTheKeyAndTheCategoryMenu_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("Ctrl+F") << false;
    QTest::newRow("category menu") << true;
}

// Does without whileSearching, since that opens the window by the key alone and here the menu
// entry has to open it too.
void TestCollectionSearchWindow::opensFromTheKeyAndTheCategoryMenu()
{
    QFETCH(bool, fromMenu);
    SearchingProgram program;
    bool opened = false;
    // Sets opened from inside the window's own event loop; it stays false if no modal window came
    // up, which the check at the end catches.
    QTimer::singleShot(0, [&] {
        CollectionSearchDialog &dialog = program.dialog();
        opened = QApplication::activeModalWidget() == &dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Szukaj we wszystkich kategoriach"));
        QCOMPARE(dialog.findChild<TitleBar *>()->caption(),
                 QStringLiteral("Szukaj we wszystkich kategoriach"));
        QCOMPARE(dialog.focusWidget(), dialog.searchBox());
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(dialog.resultList());
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Wyniki"));
        // Closes the window, so that the trigger or key click that opened it can return.
        QTest::keyClick(dialog.searchBox(), Qt::Key_Escape);
    });
    if (fromMenu) {
        auto *menu = program.window().findChild<QMenu *>(QStringLiteral("categoryMenu"));
        for (QAction *entry : menu->actions()) {
            if (entry->objectName() == QLatin1String("searchAllAction"))
                entry->trigger();
        }
    } else {
        program.window().searchBox()->setFocus();
        QTest::keyClick(program.window().searchBox(), Qt::Key_F, Qt::ControlModifier);
    }
    QVERIFY(opened);
    QVERIFY(!program.dialog().isVisible());
}

void TestCollectionSearchWindow::findsAsThePersonTypesAndKeepsTheText()
{
    SearchingProgram program;
    program.whileSearching([](CollectionSearchDialog &dialog) {
        QTest::keyClicks(dialog.searchBox(), QStringLiteral("MAP"));
        // Typing on restarts the pause, so nothing is searched while the person types.
        QVERIFY(dialog.findChild<QTimer *>(QStringLiteral("typingPause"))->isActive());
        // "MAP" would match two items, so an empty list here means that the search has not run
        // yet.
        QCOMPARE(dialog.results().rowCount(), 0);
        QVERIFY(searchFor(dialog, QStringLiteral("MAPA")));
        // In the order of the category list, each category's items in file order.
        QCOMPARE(shownResults(dialog), QStringList({"Mapa świata (Inne)", "Mapa Europy (Zbiory)"}));
        QCOMPARE(summary(dialog), QStringLiteral("Znaleziono 2 pozycje w 2 kategoriach"));

        // Only a description holds this text, in another case, so the result names the description
        // after a colon. Above, the name itself matched and nothing followed it.
        QVERIFY(searchFor(dialog, QStringLiteral("Stara")));
        QCOMPARE(shownResults(dialog), QStringList{"Mapa świata (Inne): stara mapa"});
        QCOMPARE(summary(dialog), QStringLiteral("Znaleziono 1 pozycję w 1 kategorii"));

        // The file has "-1" as the check mark of "Kolekcja znaczków", and finding nothing shows
        // that check marks are not searched.
        QVERIFY(searchFor(dialog, QStringLiteral("-1")));
        QCOMPARE(shownResults(dialog), QStringList());
        QCOMPARE(summary(dialog), QStringLiteral("Nie znaleziono żadnej pozycji"));

        QVERIFY(searchFor(dialog, QStringLiteral("znaczk")));
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("closeButton")), Qt::LeftButton);
    });
    QVERIFY(!program.dialog().isVisible());

    // Opened again, the window keeps the text and searches it afresh.
    program.dir.writeCategory(QStringLiteral("Inne"), kwBytes("Znaczki|0\n | \n | \n"));
    // "Inne" had no match for "znaczk" before its file was rewritten, so its new item among the
    // results proves that the files are read again. No text is set here: opening the window starts
    // the search.
    program.whileSearching([](CollectionSearchDialog &dialog) {
        QCOMPARE(dialog.searchBox()->text(), QStringLiteral("znaczk"));
        QCOMPARE(dialog.searchBox()->selectedText(), QStringLiteral("znaczk"));
        QTRY_COMPARE(shownResults(dialog), QStringList({"Znaczki (Inne)", "Kolekcja znaczków (Zbiory)"}));
        QTest::keyClick(dialog.searchBox(), Qt::Key_Escape);
    });
    // Searching and closing without choosing a result opens no category.
    QCOMPARE(program.session().currentCategory(), QString());
}

void TestCollectionSearchWindow::aResultOpensItsCategoryAndMakesItsItemCurrent_data()
{
    QTest::addColumn<bool>("byDoubleClick");
    QTest::newRow("Enter") << false;
    QTest::newRow("double click") << true;
}

void TestCollectionSearchWindow::aResultOpensItsCategoryAndMakesItsItemCurrent()
{
    QFETCH(bool, byDoubleClick);
    SearchingProgram program;
    // Starts the focus away from the item list, so that finding it there at the end shows that
    // choosing the result moved it.
    program.window().searchBox()->setFocus();
    program.whileSearching([byDoubleClick](CollectionSearchDialog &dialog) {
        // Upper case "Ł" has to match "ł", so the comparison ignores case beyond ASCII letters.
        QVERIFY(searchFor(dialog, QStringLiteral("UZUPEŁ")));
        QCOMPARE(shownResults(dialog), QStringList{"Kolekcja znaczków (Zbiory): do uzupełnienia"});
        FlatListView *list = dialog.resultList();
        if (byDoubleClick) {
            const QPoint at = list->visualRect(dialog.results().index(0)).center();
            // The press comes first because a Qt item view takes a double click only on the row
            // that was last pressed.
            QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        } else {
            QTest::keyClick(dialog.searchBox(), Qt::Key_Down);
            QCOMPARE(dialog.focusWidget(), list);
            QTest::keyClick(list, Qt::Key_Return);
        }
    });

    MainWindow &window = program.window();
    Session &session = program.session();
    ItemListPresenter &presenter = program.presenter();
    QVERIFY(!program.dialog().isVisible());
    QCOMPARE(session.currentCategory(), QStringLiteral("Zbiory"));
    QCOMPARE(window.categoryListView()->currentIndex().data().toString(), QStringLiteral("Zbiory"));
    QCOMPARE(presenter.itemList().count(), 2);
    QCOMPARE(presenter.countText(), QStringLiteral("Liczba pozycji na liście: 2"));
    // The session keeps the item's name as the file's CP1250 bytes, not as a QString.
    QCOMPARE(session.currentItem(), QByteArray("Kolekcja znaczk\xF3w"));
    QCOMPARE(window.itemListView()->currentIndex().row(), 0);
    QCOMPARE(window.focusWidget(), window.itemListView());
    QVERIFY(window.itemListView()->selectionModel()->isSelected(presenter.itemList().index(0)));
    QCOMPARE(window.descriptionLabel(0)->text(), QStringLiteral("album niebieski"));
    // Labels count from 0 along the two description lines, so 3 is the part after the bar on the
    // second line.
    QCOMPARE(window.descriptionLabel(3)->text(), QStringLiteral("do uzupełnienia"));

    // "Usuń" acts on the item the search found.
    window.ports().queueAnswer(true);
    // The answer has to be queued before this click, as the scripted question is asked during it.
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("deleteItemButton")), Qt::LeftButton);
    QCOMPARE(program.dir.readCategory(QStringLiteral("Zbiory")), kwBytes("Mapa Europy|0\n | \n | \n"));
}

// The second text comes before what the first one's search found reached the window: it never shows.
void TestCollectionSearchWindow::aNewTextCancelsTheSearchUnderWay()
{
    SearchingProgram program;
    program.whileSearching([](CollectionSearchDialog &dialog) {
        // Counts the insertions into the list, so results of the first search would be noticed
        // even if they were replaced at once.
        QSignalSpy inserted(&dialog.results(), &QAbstractItemModel::rowsInserted);
        dialog.searchBox()->setText(QStringLiteral("mapa"));
        QTest::keyClick(dialog.searchBox(), Qt::Key_Return);
        // The search reads the three small categories and sends its results in this time.
        QThread::msleep(300);
        // The sleep ran no event loop, so whatever the first search sent is still waiting when
        // this text arrives. It must be dropped although it was already on its way.
        dialog.searchBox()->setText(QStringLiteral("album"));
        QTest::keyClick(dialog.searchBox(), Qt::Key_Return);
        QTRY_COMPARE(summary(dialog), QStringLiteral("Znaleziono 1 pozycję w 1 kategorii"));
        QCOMPARE(shownResults(dialog), QStringList{"Kolekcja znaczków (Zbiory): album niebieski"});
        // One insertion belongs to "album"; a second would mean that the rows for "mapa" had been
        // shown in between.
        QCOMPARE(inserted.count(), 1);
        QTest::keyClick(dialog.searchBox(), Qt::Key_Escape);
    });
}

// A category that cannot be read is reported once while the window is open, with the system's
// text; the others are searched all the same, and one gone since the list was read is passed over.
// The main window's list follows such changes once the window is closed.
void TestCollectionSearchWindow::anUnreadableCategoryIsReportedOnce()
{
    SearchingProgram program;
    const QString report =
        QStringLiteral("Nie można przeszukać kategorii \"Inne\": %1.").arg(systemErrorText(EISDIR));

    program.whileSearching([&](CollectionSearchDialog &dialog) {
        // A directory takes the file's place, so reading it fails with EISDIR. That works for root
        // as well, which taking away read permission would not.
        QVERIFY(QFile::remove(program.dir.categoryFile(QStringLiteral("Inne"))));
        program.dir.writeFile(QStringLiteral("Kat/Inne.kw/wewnątrz"), "a directory where the file was");
        QVERIFY(QFile::remove(program.dir.categoryFile(QStringLiteral("Puste"))));
        QVERIFY(searchFor(dialog, QStringLiteral("mapa")));
        QCOMPARE(shownResults(dialog), QStringList{"Mapa Europy (Zbiory)"});
        QCOMPARE(program.errors(), QStringList{report});
        // The second search meets the same directory again, and the list of errors must not grow.
        QVERIFY(searchFor(dialog, QStringLiteral("map")));
        QCOMPARE(shownResults(dialog), QStringList{"Mapa Europy (Zbiory)"});
        QCOMPARE(program.errors(), QStringList{report});
        QTest::keyClick(dialog.searchBox(), Qt::Key_Escape);
    });
    // Of the three categories only "Zbiory" is still a file, and the list has to catch up before
    // the window is opened again.
    QTRY_COMPARE(program.session().categoryList().count(), 1);
    program.whileSearching([&](CollectionSearchDialog &dialog) {
        // "Inne" has left the list by now, so this new opening does not try it and reports nothing
        // more.
        QVERIFY(searchFor(dialog, QStringLiteral("mapa")));
        QCOMPARE(program.errors(), QStringList{report});
        QTest::keyClick(dialog.searchBox(), Qt::Key_Escape);
    });
}

// Larger than its first size, the window gives the room to its rows and its list, and opens again at
// the size it was left at.
void TestCollectionSearchWindow::growsAndKeepsItsSize()
{
    SearchingProgram program;
    QCOMPARE(program.dialog().minimumSize(), QSize(400, 320));
    program.whileSearching([&](CollectionSearchDialog &dialog) {
        QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("sizeGrip"))->isVisible());
        dialog.resize(600, 500);
        // The width is 600 less a margin of 8 on both sides, 584. The list ends at 67 + 362 = 429,
        // and the summary follows 8 pixels below, at 437.
        QCOMPARE(dialog.searchBox()->geometry(), QRect(8, 23, 584, 21));
        QCOMPARE(dialog.resultList()->geometry(), QRect(8, 67, 584, 362));
        QCOMPARE(dialog.findChild<QWidget *>(QStringLiteral("resultSummary"))->geometry(),
                 QRect(8, 437, 584, 17));
        QCOMPARE(dialog.findChild<QWidget *>(QStringLiteral("closeButton"))->pos(), QPoint(511, 460));
        QCOMPARE(dialog.titleBar()->width(), 600);
        QTest::keyClick(dialog.searchBox(), Qt::Key_Escape);
    });
    program.whileSearching([&](CollectionSearchDialog &dialog) {
        QCOMPARE(dialog.size(), QSize(600, 500));
        QTest::keyClick(dialog.searchBox(), Qt::Key_Escape);
    });
}

// More items than the window keeps: the first ones are listed, every one is counted, and closing
// the window lets go of them.
void TestCollectionSearchWindow::keepsTheFirstItemsAndLetsGoOfThemOnClosing()
{
    QByteArray many;
    // Runs to 10000 inclusive, which makes 10001 items, one more than the window lists.
    for (int i = 0; i <= 10000; ++i)
        many += kwBytes("Mapa " + QByteArray::number(i) + "|0\n | \n | \n");
    SearchingProgram program({{QStringLiteral("Duża"), many}});

    program.whileSearching([](CollectionSearchDialog &dialog) {
        QVERIFY(searchFor(dialog, QStringLiteral("mapa")));
        QCOMPARE(dialog.results().rowCount(), 10000);
        QCOMPARE(dialog.results().index(0).data().toString(), QStringLiteral("Mapa 0 (Duża)"));
        QCOMPARE(dialog.results().index(9999).data().toString(), QStringLiteral("Mapa 9999 (Duża)"));
        // The 10001 items and one "Mapa" each in "Inne" and "Zbiory" make 10003. "Duża" comes
        // first in the list, so its items alone fill the 10000 rows.
        QCOMPARE(summary(dialog),
                 QStringLiteral("Znaleziono 10003 pozycje w 3 kategoriach; pokazano pierwsze 10 000"));

        QVERIFY(searchFor(dialog, QStringLiteral("mapa 1")));
        // The numbers from 0 to 10000 that start with 1 are 1 + 10 + 100 + 1000 + 1 = 1112, few
        // enough for the summary to leave out the note on the first ones.
        QCOMPARE(dialog.results().rowCount(), 1112);
        // Polish takes "pozycji" after numbers ending in 12, but "pozycje" after 10003 above, so
        // the two totals cover both plural forms.
        QCOMPARE(summary(dialog), QStringLiteral("Znaleziono 1112 pozycji w 1 kategorii"));
        QTest::keyClick(dialog.searchBox(), Qt::Key_Escape);
    });
    QCOMPARE(program.dialog().results().rowCount(), 0);
    QCOMPARE(program.dialog().results().count(), 0);
}

KWIB_TEST_MAIN(TestCollectionSearchWindow)
#include "test_collection_search_window.moc"
