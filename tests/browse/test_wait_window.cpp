/*
 * Drives a real wait window, child of a main window, and checks how it looks, that the load runs
 * while it is on screen, and that it closes after success, a bad flag or a missing file.
 * StartedWindow builds both windows in a temporary directory, and openWatchingTheLoad() starts a
 * load and watches the count text to catch the moment of loading. Results are then read from the
 * main window's presenter, session and ports.
 */
#include "app/MainWindow.h"
#include "browse/WaitWindow.h"
#include "disk/CategoryPaths.h"
#include "TestMain.h"

#include "BrowseFixtures.h"
#include "TempStartDir.h"

#include <QDir>
#include <QLabel>
#include <QTest>

namespace
{

// A main window started in a start directory of its own, with the wait window as its child.
struct StartedWindow {
    // Declared before the main window, so destroyed after it: the directory outlives the window
    // that works in it.
    TempStartDir dir;
    std::unique_ptr<MainWindow> main;
    WaitWindow *wait = nullptr;

    StartedWindow()
    {
        // The current directory is the temporary one only while the main window is built, then the
        // old one returns, so the process is not left in a directory about to be deleted.
        const QString previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        main = std::make_unique<MainWindow>();
        QDir::setCurrent(previous);
        main->ports().startScript();
        wait = new WaitWindow(main.get(), main->session(), main->presenter(), main->ports());
    }

    // Opens a category as a click in the category list does, noting whether the wait window was
    // on screen when the load changed the count panel.
    bool openWatchingTheLoad(const QString &category)
    {
        bool shownDuringLoad = false;
        const QMetaObject::Connection watch =
            QObject::connect(&main->presenter(), &ItemListPresenter::countTextChanged,
                             [&] { shownDuringLoad = wait->isVisible(); });
        // The result is read right after start() returns, so the load has to finish inside the
        // call. If the count text does not change, the result stays false.
        wait->start(CategoryPaths::fileNameOf(category));
        // The watch refers to a local variable and must go before the function returns.
        QObject::disconnect(watch);
        return shownDuringLoad;
    }
};

} // namespace

class TestWaitWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void isASmallWindowWithoutTitleBar();
    void loadsTheCategoryWhileShownAndCloses();
    void everyShowingLoadsAgain();
    void closesAfterAFlagError();
    void closesWithNothingChangedWhenTheFileIsMissing();
};

void TestWaitWindow::isASmallWindowWithoutTitleBar()
{
    StartedWindow window;
    WaitWindow &wait = *window.wait;
    QCOMPARE(wait.windowTitle(), QStringLiteral("Proszę czekać"));
    QCOMPARE(wait.size(), QSize(140, 41));
    QVERIFY(!wait.titleBar());
    QCOMPARE(wait.panel()->geometry(), QRect(0, 0, 140, 41));

    auto *label = wait.panel()->findChild<QLabel *>("waitCaption");
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Proszę czekać ..."));
    // The window has not been shown yet, and a widget gets its style settings when polished,
    // normally at first show; without this call the font and colour could still be the defaults.
    label->ensurePolished();
    QCOMPARE(label->font().family(), QStringLiteral("Arial"));
    QCOMPARE(label->font().pixelSize(), 15);
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
}

void TestWaitWindow::loadsTheCategoryWhileShownAndCloses()
{
    StartedWindow window;
    window.dir.writeCategory("Kolekcja", exampleCategory());

    QVERIFY(window.openWatchingTheLoad("Kolekcja"));

    QCOMPARE(listed(window.main->presenter()), (QList<QByteArray>{"+Kolekcja znaczk\xF3w", "-Mapa Europy"}));
    QCOMPARE(window.main->presenter().countText(), QStringLiteral("Liczba pozycji na liście: 2"));
    QVERIFY(!window.wait->isVisible());
    QVERIFY(window.main->ports().shown().isEmpty());
}

void TestWaitWindow::everyShowingLoadsAgain()
{
    StartedWindow window;
    window.dir.writeCategory("Kolekcja", exampleCategory());
    QVERIFY(window.openWatchingTheLoad("Kolekcja"));
    // The new file has one record instead of two, so the list proves that the second showing read
    // the disk again.
    window.dir.writeCategory("Kolekcja", kwBytes("Zegar|-1\n | \n | \n"));

    QVERIFY(window.openWatchingTheLoad("Kolekcja"));

    QCOMPARE(listed(window.main->presenter()), QList<QByteArray>{"+Zegar"});
    QCOMPARE(window.main->presenter().countText(), QStringLiteral("Liczba pozycji na liście: 1"));
    QVERIFY(!window.wait->isVisible());
}

void TestWaitWindow::closesAfterAFlagError()
{
    StartedWindow window;
    window.dir.writeCategory("Zepsuta", kwBytes("A|0\n | \n | \nB|xyz\n | \n | \n"));

    QVERIFY(window.openWatchingTheLoad("Zepsuta"));

    QVERIFY(!window.wait->isVisible());
    const QList<WidgetPorts::Shown> &shown = window.main->ports().shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, WidgetPorts::Kind::Error);
    QCOMPARE(shown[0].text, QStringLiteral("'xyz' is not a valid boolean value."));
    QCOMPARE(listed(window.main->presenter()), (QList<QByteArray>{"-A", "-B"}));
}

void TestWaitWindow::closesWithNothingChangedWhenTheFileIsMissing()
{
    StartedWindow window;
    window.dir.writeCategory("Kolekcja", exampleCategory());
    QVERIFY(window.openWatchingTheLoad("Kolekcja"));
    const QList<QByteArray> before = listed(window.main->presenter());
    const QString countBefore = window.main->presenter().countText();

    // The returned value is left unchecked: with the count unchanged, nothing may signal the load.
    window.openWatchingTheLoad("Brak");

    QVERIFY(!window.wait->isVisible());
    QCOMPARE(window.main->session().currentCategory(), QStringLiteral("Brak"));
    QCOMPARE(listed(window.main->presenter()), before);
    QCOMPARE(window.main->presenter().countText(), countBefore);
    QVERIFY(window.main->ports().shown().isEmpty());
}

KWIB_TEST_MAIN(TestWaitWindow)
#include "test_wait_window.moc"
