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
struct Session {
    TempStartDir dir;
    std::unique_ptr<MainWindow> main;
    WaitWindow *wait = nullptr;

    Session()
    {
        const QString previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        main = std::make_unique<MainWindow>();
        QDir::setCurrent(previous);
        main->ports().startScript();
        wait = new WaitWindow(main.get(), main->state(), main->ports());
    }

    MainState &state() { return main->state(); }

    // Opens a category as a click in the category list does, noting whether the wait window was
    // on screen when the load changed the count panel.
    bool openWatchingTheLoad(const QString &category)
    {
        state().categoryFile = CategoryPaths::fileNameOf(category);
        bool shownDuringLoad = false;
        const QMetaObject::Connection watch = QObject::connect(&state(), &MainState::countTextChanged,
                                                               [&] { shownDuringLoad = wait->isVisible(); });
        wait->start();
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
    Session session;
    WaitWindow &wait = *session.wait;
    QCOMPARE(wait.windowTitle(), QStringLiteral("Proszę czekać"));
    QCOMPARE(wait.size(), QSize(140, 41));
    QVERIFY(!wait.titleBar());
    QCOMPARE(wait.panel()->geometry(), QRect(0, 0, 140, 41));

    auto *label = wait.panel()->findChild<QLabel *>("waitCaption");
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Proszę czekać ..."));
    label->ensurePolished();
    QCOMPARE(label->font().family(), QStringLiteral("Arial"));
    QCOMPARE(label->font().pixelSize(), 15);
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
}

void TestWaitWindow::loadsTheCategoryWhileShownAndCloses()
{
    Session session;
    session.dir.writeCategory("Kolekcja", exampleCategory());

    QVERIFY(session.openWatchingTheLoad("Kolekcja"));

    QCOMPARE(listed(session.state()), (QList<QByteArray>{"+Kolekcja znaczk\xF3w", "-Mapa Europy"}));
    QCOMPARE(session.state().countText(), QStringLiteral("Liczba pozycji na liście: 2"));
    QVERIFY(!session.wait->isVisible());
    QVERIFY(session.main->ports().shown().isEmpty());
}

void TestWaitWindow::everyShowingLoadsAgain()
{
    Session session;
    session.dir.writeCategory("Kolekcja", exampleCategory());
    QVERIFY(session.openWatchingTheLoad("Kolekcja"));
    session.dir.writeCategory("Kolekcja", kwBytes("Zegar|-1\n | \n | \n"));

    QVERIFY(session.openWatchingTheLoad("Kolekcja"));

    QCOMPARE(listed(session.state()), QList<QByteArray>{"+Zegar"});
    QCOMPARE(session.state().countText(), QStringLiteral("Liczba pozycji na liście: 1"));
    QVERIFY(!session.wait->isVisible());
}

void TestWaitWindow::closesAfterAFlagError()
{
    Session session;
    session.dir.writeCategory("Zepsuta", kwBytes("A|0\n | \n | \nB|xyz\n | \n | \n"));

    QVERIFY(session.openWatchingTheLoad("Zepsuta"));

    QVERIFY(!session.wait->isVisible());
    const QList<WidgetPorts::Shown> &shown = session.main->ports().shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, WidgetPorts::Kind::Error);
    QCOMPARE(shown[0].text, QStringLiteral("'xyz' is not a valid boolean value."));
    QCOMPARE(listed(session.state()), (QList<QByteArray>{"-A", "-B"}));
}

void TestWaitWindow::closesWithNothingChangedWhenTheFileIsMissing()
{
    Session session;
    session.dir.writeCategory("Kolekcja", exampleCategory());
    QVERIFY(session.openWatchingTheLoad("Kolekcja"));
    const QList<QByteArray> before = listed(session.state());
    const QString countBefore = session.state().countText();

    session.openWatchingTheLoad("Brak");

    QVERIFY(!session.wait->isVisible());
    QCOMPARE(session.state().currentCategory(), QStringLiteral("Brak"));
    QCOMPARE(listed(session.state()), before);
    QCOMPARE(session.state().countText(), countBefore);
    QVERIFY(session.main->ports().shown().isEmpty());
}

KWIB_TEST_MAIN(TestWaitWindow)
#include "test_wait_window.moc"
