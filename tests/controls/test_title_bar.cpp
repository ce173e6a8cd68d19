#include "controls/FlatLook.h"
#include "controls/TitleBar.h"

#include <QAccessible>
#include <QtTest>

namespace
{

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

} // namespace

class TestTitleBar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void captionColourFollowsActivity();
    void draggingMovesTheWindow();
};

void TestTitleBar::captionColourFollowsActivity()
{
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.resize(200, 60);
    auto *bar = new TitleBar(QStringLiteral("Kwib 2"), &window);
    bar->resize(200, TitleBar::Height);
    QFont font = FlatLook::textFont();
    font.setStyleStrategy(QFont::NoAntialias);
    bar->setFont(font);
    QCOMPARE(bar->height(), 19);
    QCOMPARE(QAccessible::queryAccessibleInterface(bar)->text(QAccessible::Name), QStringLiteral("Kwib 2"));

    QImage inactive = render(*bar);
    QVERIFY(shows(inactive, FlatLook::inactiveCaptionColor));
    QVERIFY(!shows(inactive, Qt::white));
    QCOMPARE(inactive.pixelColor(1, 1), QColor(Qt::black));

    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const QImage active = render(*bar);
    QVERIFY(shows(active, Qt::white));
    QVERIFY(!shows(active, FlatLook::inactiveCaptionColor));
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
    const QPoint before = window.pos();
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(50, 5));
    QTest::mouseMove(bar, QPoint(80, 25));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(80, 25));
    QCOMPARE(window.pos(), before + QPoint(30, 20));
}

QTEST_MAIN(TestTitleBar)
#include "test_title_bar.moc"
