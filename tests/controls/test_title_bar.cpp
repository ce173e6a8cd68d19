/*
 * Checks a window's title bar by the pixels it paints and by how far a mouse drag moves its
 * window. Caption tests look for two exact colours, white for the active window and
 * FlatLook::inactiveCaptionColor for the inactive one, either in an image rendered by hand or in
 * what the screen last received. The screen tests need each window shown and activated before its
 * pixels are read, and they poll, because repainting follows activation through the event loop.
 */
#include "controls/FlatLook.h"
#include "controls/TitleBar.h"
#include "TestMain.h"

#include <QAccessible>
#include <QScreen>
#include <QTest>

namespace
{

// The match is exact, so a smoothed letter edge of a blended colour would not count; an empty
// image contains no colour at all.
bool shows(const QImage &image, const QColor &color)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color)
                return true;
    return false;
}

QImage render(TitleBar &bar)
{
    QImage image(bar.size(), QImage::Format_RGB32);
    bar.render(&image);
    return image;
}

// A frameless window with a title bar whose caption is drawn without smoothing, so its pixels
// are the caption colour itself.
struct TitledWindow {
    // The window must stay declared before the bar, whose initializer takes it as parent. The
    // window also owns the bar through Qt's parent link and deletes it.
    QWidget window{nullptr, Qt::FramelessWindowHint};
    TitleBar *bar = new TitleBar(QStringLiteral("Kwib 2"), &window);

    explicit TitledWindow(QPoint at)
    {
        window.setGeometry(QRect(at, QSize(200, 60)));
        bar->resize(200, TitleBar::Height);
        QFont font = FlatLook::textFont();
        font.setStyleStrategy(QFont::NoAntialias);
        bar->setFont(font);
    }

    // What the window last painted: the offscreen platform keeps it as the screen's content.
    QImage onScreen() const
    {
        // The bar is a direct child of the window, so its geometry is already in the coordinates
        // of the grabbed image and cuts out just the bar.
        return window.screen()->grabWindow(window.winId()).toImage().copy(bar->geometry());
    }

    // Asking for one colour and the absence of the other means a blank image, or one with both
    // colours, counts as neither active nor inactive.
    bool showsActive() const
    {
        const QImage shown = onScreen();
        return shows(shown, Qt::white) && !shows(shown, FlatLook::inactiveCaptionColor);
    }

    bool showsInactive() const
    {
        const QImage shown = onScreen();
        return !shows(shown, Qt::white) && shows(shown, FlatLook::inactiveCaptionColor);
    }
};

// Stops the whole program on failure, since a QVERIFY here would only return from this helper and
// let the test run on with the wrong window active.
void activate(QWidget &window)
{
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        qFatal("window not activated");
}

} // namespace

class TestTitleBar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void captionIsNamedAndDrawnOnBlack();
    void captionOnScreenFollowsActivity();
    void draggingMovesTheWindow();
};

void TestTitleBar::captionIsNamedAndDrawnOnBlack()
{
    // This window is never shown and so cannot be active, which is why the inactive colour is
    // expected.
    TitledWindow titled({0, 0});
    QCOMPARE(titled.bar->height(), 19);
    QCOMPARE(QAccessible::queryAccessibleInterface(titled.bar)->text(QAccessible::Name),
             QStringLiteral("Kwib 2"));
    const QImage inactive = render(*titled.bar);
    QVERIFY(shows(inactive, FlatLook::inactiveCaptionColor));
    QVERIFY(!shows(inactive, Qt::white));
    QCOMPARE(inactive.pixelColor(1, 1), QColor(Qt::black));
}

// Activation moves between two shown windows; each bar repaints itself, nothing repaints it by hand.
void TestTitleBar::captionOnScreenFollowsActivity()
{
    TitledWindow first({0, 0});
    // The first window covers rows 0 to 59 and this one starts at 100, so neither overlaps the
    // other.
    TitledWindow second({0, 100});
    first.window.show();
    activate(first.window);
    QTRY_VERIFY(first.showsActive());

    second.window.show();
    activate(second.window);
    QTRY_VERIFY(second.showsActive());
    // Activating the second window must also make the first bar repaint, though nothing was done
    // to the first window itself.
    QTRY_VERIFY(first.showsInactive());

    activate(first.window);
    QTRY_VERIFY(first.showsActive());
    QTRY_VERIFY(second.showsInactive());
}

void TestTitleBar::draggingMovesTheWindow()
{
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.resize(200, 60);
    auto *bar = new TitleBar(QStringLiteral("Kwib 2"), &window);
    bar->resize(200, TitleBar::Height);
    window.move(100, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Read only after the window is exposed, so the check does not rely on the platform having
    // placed it at exactly (100, 100).
    const QPoint before = window.pos();
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(50, 5));
    // The points are relative to the bar: from (50, 5) to (80, 25) is a drag by (30, 20). The bar
    // has moved along by the time of the release, so the same point then lies further on across
    // the screen, and the release must not move the window again.
    QTest::mouseMove(bar, QPoint(80, 25));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(80, 25));
    QCOMPARE(window.pos(), before + QPoint(30, 20));
}

KWIB_TEST_MAIN(TestTitleBar)
#include "test_title_bar.moc"
