/*
 * Draws a gauge view into an image and counts the pixels of its bar. Values are set on the Gauge,
 * never directly on the view, so the tests cover the whole path from Gauge through showOn() to the
 * painted columns.
 */
#include "controls/FlatGauge.h"
#include "controls/FlatLook.h"
#include "core/Gauge.h"
#include "TestMain.h"

#include <QTest>

namespace
{

QImage render(FlatGauge &gauge)
{
    QImage image(gauge.size(), QImage::Format_RGB32);
    // Magenta marks whatever the view fails to paint, so a gap cannot pass for bar, edge or
    // background.
    image.fill(Qt::magenta);
    gauge.render(&image);
    return image;
}

int barColumns(const QImage &image)
{
    // Only the middle row is read, which keeps clear of the edge lines at the top and bottom. Each
    // comparison adds 0 or 1.
    int columns = 0;
    for (int x = 0; x < image.width(); ++x)
        columns += image.pixelColor(x, image.height() / 2) == FlatLook::gaugeBarColor;
    return columns;
}

} // namespace

class TestFlatGauge : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void barFollowsTheGauge_data();
    void barFollowsTheGauge();
    void maximumZeroIsAnEmptyBar();
};

void TestFlatGauge::barFollowsTheGauge_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("progress");
    QTest::addColumn<int>("columns");
    // 102 pixels wide: 100 inside the black edge.
    QTest::newRow("start") << 1 << 0 << 0;
    // One of four fills 100 * 1 / 4 = 25 columns. In the last row, nine of three stops at 100 and
    // does not run over the edge.
    QTest::newRow("quarter") << 4 << 1 << 25;
    QTest::newRow("full") << 3 << 3 << 100;
    QTest::newRow("beyond is full") << 3 << 9 << 100;
}

void TestFlatGauge::barFollowsTheGauge()
{
    QFETCH(int, maximum);
    QFETCH(int, progress);
    QFETCH(int, columns);
    Gauge gauge;
    FlatGauge view;
    // Connected before any value is set, so each later change has to reach the view by itself.
    gauge.showOn(&view);
    view.resize(102, 9);
    gauge.setMaximum(maximum);
    gauge.setProgress(progress);
    const QImage image = render(view);
    QCOMPARE(barColumns(image), columns);
    QCOMPARE(image.pixelColor(0, 4), QColor(Qt::black));
    QCOMPARE(image.pixelColor(101, 4), QColor(Qt::black));
    QCOMPARE(image.pixelColor(50, 0), QColor(Qt::black));
    // Gauge and view must agree even in the row that asks for 9 of 3.
    QCOMPARE(view.maximum(), gauge.maximum());
    QCOMPARE(view.value(), gauge.progress());
    QVERIFY(!view.isTextVisible());
}

void TestFlatGauge::maximumZeroIsAnEmptyBar()
{
    Gauge gauge;
    FlatGauge view;
    gauge.showOn(&view);
    view.resize(50, 8);
    view.setBackground(FlatLook::importGaugeColor);
    gauge.setMaximum(5);
    // Filled completely first, so a bar left over from 5 of 5 would show up. QProgressBar takes a
    // range of zero to zero as a busy indicator, and this view has to draw an empty bar instead.
    gauge.setProgress(5);
    gauge.setMaximum(0);
    const QImage image = render(view);
    QCOMPARE(barColumns(image), 0);
    // Columns 0 and 49 are the edge, so 1 to 48 must all be background.
    for (int x = 1; x < 49; ++x)
        QCOMPARE(image.pixelColor(x, 4), FlatLook::importGaugeColor);
    // Rendering again draws the same: nothing moves along a busy bar.
    QCOMPARE(render(view), image);
}

KWIB_TEST_MAIN(TestFlatGauge)
#include "test_flat_gauge.moc"
