/*
 * Checks a label that draws its caption in several passes, with shades or a shadow behind the
 * text. Most tests render the label into an image where each pass has its own colour and compare
 * the positions of those colours, so they depend on crisp glyphs and exact pixels. The rest cover
 * property defaults, repainting on change, the mouse grab by which the label notices that the
 * pointer has left, and the name given to accessibility tools.
 */
#include "controls/ShadedLabel.h"
#include "TestMain.h"

#include <QAccessible>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace
{

// No two of these colours are alike, so a single pixel tells which pass painted it, or that none
// did.
const QColor background(10, 20, 30);
const QColor fontColor(0, 0, 255);
const QColor grayText(60, 60, 60);
const QColor darkShade(200, 0, 0);
const QColor lightShade(0, 200, 0);

// Counts the paints a label receives, so a repaint request can be seen.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets the event go on to the label, which still paints as usual.
        return false;
    }
};

// A label drawing a solid block, crisp, in colours that tell the passes apart.
struct BlockLabel {
    QWidget parent;
    // Owned by parent, which deletes it, so the raw pointer is valid as long as the struct. U+25A0
    // is a filled square, whose edges are easy to locate.
    ShadedLabel *label = new ShadedLabel(QString(QChar(0x25A0)), &parent);

    BlockLabel()
    {
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        font.setPixelSize(20);
        // Smoothed edges would mix text and background colours, and the exact colour comparisons
        // would miss those pixels.
        font.setStyleStrategy(QFont::NoAntialias);
        label->setFont(font);
        QPalette palette = label->palette();
        // The text colour is set for active and inactive windows alike, so the result does not
        // depend on which window has the focus. Disabled gets a colour of its own so that pass can
        // be recognised.
        palette.setColor(QPalette::Active, QPalette::WindowText, fontColor);
        palette.setColor(QPalette::Inactive, QPalette::WindowText, fontColor);
        palette.setColor(QPalette::Disabled, QPalette::WindowText, grayText);
        label->setPalette(palette);
        label->setRightBottomShade(darkShade);
        label->setLeftTopShade(lightShade);
        label->setGeometry(10, 10, 40, 40);
        label->setAlignment(Qt::AlignHCenter);
    }

    QImage render() const
    {
        QImage image(label->size(), QImage::Format_RGB32);
        image.fill(background);
        // DrawChildren alone leaves out the window background. The fill colour therefore stays
        // visible wherever the label itself paints nothing.
        label->render(&image, {}, {}, QWidget::DrawChildren);
        return image;
    }
};

// Finds the smallest rectangle around all pixels of one colour. Uniting with an empty QRect gives
// the other rectangle, so the first hit starts the box, and a colour that does not occur gives an
// empty one.
QRect boxOf(const QImage &image, const QColor &color)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Zero when the colour does not occur.
int inkWidth(const QImage &image, const QColor &ink)
{
    return boxOf(image, ink).width();
}

} // namespace

class TestShadedLabel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startsWithItsDefaults();
    void settersRepaintOnlyOnChange_data();
    void settersRepaintOnlyOnChange();
    void lockedLightShadeComesBackWhenUnlocked();
    void drawsShadePassesAtTheirOffsets_data();
    void drawsShadePassesAtTheirOffsets();
    void shadowFollowsItsOffsets();
    void disabledChangesOnlyTheFinalPass();
    void opaqueLabelPaintsItsColour();
    void emptyCaptionDrawsNothing();
    void longCaptionWrapsToTheWidth();
    void ampersandFollowsShowMnemonic();
    void leavingThePointerFiresOnce_data();
    void leavingThePointerFiresOnce();
    void accessibleNameIsTheCaption();
};

void TestShadedLabel::startsWithItsDefaults()
{
    ShadedLabel label;
    QCOMPARE(label.effect(), ShadedLabel::Plain);
    QCOMPARE(label.rightBottomShade(), QColor(128, 128, 128));
    QCOMPARE(label.leftTopShade(), QColor(255, 255, 255));
    QCOMPARE(label.horizontalShadowOffset(), 5);
    // A negative vertical offset moves the shadow up.
    QCOMPARE(label.verticalShadowOffset(), -5);
    QVERIFY(!label.whiteLeftTopShade());
    QVERIFY(label.transparent());
    QVERIFY(label.showMnemonic());
    QVERIFY(!label.autoFillBackground());
}

void TestShadedLabel::settersRepaintOnlyOnChange_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("present");
    QTest::addColumn<QVariant>("other");
    QTest::addColumn<bool>("repaintsWhenSame");
    // The "present" column repeats the default, so setting it first on a new label changes
    // nothing.
    QTest::newRow("effect") << QByteArray("effect") << QVariant::fromValue(ShadedLabel::Plain)
                            << QVariant::fromValue(ShadedLabel::Raised) << false;
    QTest::newRow("rightBottomShade") << QByteArray("rightBottomShade") << QVariant(QColor(128, 128, 128))
                                      << QVariant(QColor(1, 2, 3)) << false;
    QTest::newRow("leftTopShade") << QByteArray("leftTopShade") << QVariant(QColor(255, 255, 255))
                                  << QVariant(QColor(1, 2, 3)) << false;
    QTest::newRow("horizontalShadowOffset")
        << QByteArray("horizontalShadowOffset") << QVariant(5) << QVariant(2) << false;
    QTest::newRow("verticalShadowOffset")
        << QByteArray("verticalShadowOffset") << QVariant(-5) << QVariant(3) << false;
    // The exception in the table: this property is expected to repaint even when it is set to the
    // value it already has.
    QTest::newRow("whiteLeftTopShade")
        << QByteArray("whiteLeftTopShade") << QVariant(false) << QVariant(true) << true;
}

void TestShadedLabel::settersRepaintOnlyOnChange()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, present);
    QFETCH(QVariant, other);
    QFETCH(bool, repaintsWhenSame);

    ShadedLabel label(QStringLiteral("abc"));
    label.resize(60, 20);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    // Paints still pending from the first showing are worked off before the counter goes in, or
    // they would be counted as repaints caused by the setter.
    QCoreApplication::processEvents();
    PaintCounter counter;
    label.installEventFilter(&counter);

    // setProperty() returns false for a name that is not a declared property, so a misspelt row
    // fails here and does not quietly count zero paints.
    QVERIFY(label.setProperty(property, present));
    // A requested repaint arrives through the event loop, so the count means something only after
    // this call.
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints > 0, repaintsWhenSame);

    counter.paints = 0;
    QVERIFY(label.setProperty(property, other));
    QCoreApplication::processEvents();
    QVERIFY(counter.paints > 0);
    QCOMPARE(label.property(property), other);
}

void TestShadedLabel::lockedLightShadeComesBackWhenUnlocked()
{
    ShadedLabel label;
    // The lock hides the stored colour without losing it. 10 is stored, the lock makes the getter
    // say white, the 20 set meanwhile is dropped, and unlocking brings back 10. After that the
    // setter works again, as 30 shows.
    label.setLeftTopShade(QColor(10, 10, 10));
    label.setWhiteLeftTopShade(true);
    QCOMPARE(label.leftTopShade(), QColor(255, 255, 255));
    label.setLeftTopShade(QColor(20, 20, 20));
    QCOMPARE(label.leftTopShade(), QColor(255, 255, 255));
    label.setWhiteLeftTopShade(false);
    QCOMPARE(label.leftTopShade(), QColor(10, 10, 10));
    label.setLeftTopShade(QColor(30, 30, 30));
    QCOMPARE(label.leftTopShade(), QColor(30, 30, 30));
}

void TestShadedLabel::drawsShadePassesAtTheirOffsets_data()
{
    QTest::addColumn<ShadedLabel::Effect>("style");
    QTest::addColumn<QColor>("rightBelow");
    QTest::addColumn<QColor>("leftAbove");
    QTest::newRow("Plain") << ShadedLabel::Plain << background << background;
    // Recessed and Raised use the same two shades with the sides swapped, as if the light had
    // moved.
    QTest::newRow("Recessed") << ShadedLabel::Recessed << lightShade << darkShade;
    QTest::newRow("Raised") << ShadedLabel::Raised << darkShade << lightShade;
}

void TestShadedLabel::drawsShadePassesAtTheirOffsets()
{
    QFETCH(ShadedLabel::Effect, style);
    QFETCH(QColor, rightBelow);
    QFETCH(QColor, leftAbove);

    BlockLabel block;
    block.label->setEffect(style);
    const QImage image = block.render();
    const QRect text = boxOf(image, fontColor);
    QVERIFY(!text.isEmpty());
    // The checks below read one and two pixels beside the text, so it must not touch the left or
    // upper border of the image.
    QVERIFY(text.left() > 0 && text.top() > 0);
    // Each shade is a whole copy of the text, one pixel off; the text covers its middle.
    QCOMPARE(image.pixelColor(text.right() + 1, text.center().y()), rightBelow);
    QCOMPARE(image.pixelColor(text.center().x(), text.bottom() + 1), rightBelow);
    QCOMPARE(image.pixelColor(text.left() - 1, text.center().y()), leftAbove);
    QCOMPARE(image.pixelColor(text.center().x(), text.top() - 1), leftAbove);
    // Two pixels away there is background again, so a shade is shifted by exactly one pixel.
    QCOMPARE(image.pixelColor(text.right() + 2, text.center().y()), background);
    QCOMPARE(image.pixelColor(text.left() - 2, text.center().y()), background);
}

void TestShadedLabel::shadowFollowsItsOffsets()
{
    BlockLabel block;
    block.label->setEffect(ShadedLabel::Shadowed);
    // The shadow goes 7 down and 3 to the left, and the larger label leaves room for the whole
    // moved copy.
    block.label->setGeometry(10, 10, 60, 60);
    block.label->setVerticalShadowOffset(7);
    block.label->setHorizontalShadowOffset(-3);
    const QImage image = block.render();
    const QRect text = boxOf(image, fontColor);
    const QRect shadow = boxOf(image, darkShade);
    QVERIFY(!text.isEmpty());
    // The text hides the shadow's upper right; what shows spans the whole moved copy.
    QCOMPARE(shadow, text.translated(-3, 7));

    // The initial offsets: five to the right and five up.
    BlockLabel initial;
    initial.label->setEffect(ShadedLabel::Shadowed);
    initial.label->setGeometry(10, 10, 60, 60);
    const QImage first = initial.render();
    const QRect firstText = boxOf(first, fontColor);
    const QRect firstShadow = boxOf(first, darkShade);
    QCOMPARE(firstShadow.right(), firstText.right() + 5);
    QCOMPARE(firstShadow.bottom(), firstText.bottom() - 5);
    // The shadow's last row is the text's bottom - 5, so the row at bottom - 4 is the first one
    // below it.
    QCOMPARE(first.pixelColor(firstText.right() + 5, firstText.bottom() - 4), background);
}

void TestShadedLabel::disabledChangesOnlyTheFinalPass()
{
    BlockLabel block;
    block.label->setEffect(ShadedLabel::Raised);
    // The disabled state may turn the text grey but must leave both shade passes in their own
    // colours.
    block.label->setEnabled(false);
    const QImage image = block.render();
    QVERIFY(boxOf(image, fontColor).isEmpty());
    const QRect text = boxOf(image, grayText);
    QVERIFY(!text.isEmpty());
    QCOMPARE(image.pixelColor(text.right() + 1, text.center().y()), darkShade);
    QCOMPARE(image.pixelColor(text.left() - 1, text.center().y()), lightShade);
}

void TestShadedLabel::opaqueLabelPaintsItsColour()
{
    BlockLabel block;
    const QColor fill(250, 240, 0);
    block.label->setColor(fill);
    // The label starts out transparent, so a colour alone shows nothing yet. (39, 39) is the last
    // pixel of the 40 by 40 label, away from the text.
    QCOMPARE(block.render().pixelColor(39, 39), background);
    block.label->setTransparent(false);
    const QImage image = block.render();
    // Both lower corners are checked, so the fill has to cover the full width and not just the
    // area around the text.
    QCOMPARE(image.pixelColor(0, 39), fill);
    QCOMPARE(image.pixelColor(39, 39), fill);
    QVERIFY(!boxOf(image, fontColor).isEmpty());
}

void TestShadedLabel::emptyCaptionDrawsNothing()
{
    BlockLabel block;
    block.label->setText(QString());
    block.label->setEffect(ShadedLabel::Raised);
    const QImage image = block.render();
    // A box as large as the image only proves that background reaches the borders. Something could
    // still be drawn inside it, so the three drawing colours are ruled out separately.
    QCOMPARE(boxOf(image, background), QRect(QPoint(0, 0), image.size()));
    QVERIFY(boxOf(image, fontColor).isEmpty() && boxOf(image, darkShade).isEmpty() &&
            boxOf(image, lightShade).isEmpty());
}

void TestShadedLabel::longCaptionWrapsToTheWidth()
{
    BlockLabel block;
    QStringList words;
    // Sixty words of three squares each, joined by spaces, give the wrapping plenty of places to
    // break.
    for (int i = 0; i < 60; ++i)
        words.append(QString(3, QChar(0x25A0)));
    block.label->setText(words.join(u' '));
    block.label->setGeometry(0, 0, 100, 600);
    const QImage image = block.render();
    const QRect text = boxOf(image, fontColor);
    QVERIFY(text.right() < 100);
    // Lines are counted by scanning the rows from the top: a line begins at a row with ink that
    // follows a row without. This works as long as the squares of neighbouring lines leave at
    // least one empty row between them.
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < image.height(); ++y) {
        const bool ink = !boxOf(image.copy(0, y, image.width(), 1), fontColor).isEmpty();
        lines += ink && !inLine;
        inLine = ink;
    }
    // Sixty words of three squares cannot share fewer than twenty lines 100 pixels wide.
    QVERIFY2(lines >= 20, qPrintable(QString::number(lines)));
}

void TestShadedLabel::ampersandFollowsShowMnemonic()
{
    BlockLabel single;
    single.label->setText(QStringLiteral("&"));
    // With mnemonics off an ampersand is an ordinary character, so a lone one has to leave ink.
    single.label->setShowMnemonic(false);
    BlockLabel doubled;
    doubled.label->setText(QStringLiteral("&&"));
    doubled.label->setShowMnemonic(false);
    const int one = inkWidth(single.render(), fontColor);
    QVERIFY(one > 0);
    // Two ampersands side by side must be clearly wider than one. The factor of one and a half
    // leaves room for the blank margins around the glyphs, which inkWidth does not count.
    QVERIFY(inkWidth(doubled.render(), fontColor) > one * 3 / 2);

    // As an accelerator mark, "&&" stands for one "&".
    doubled.label->setShowMnemonic(true);
    // Exact equality works because both labels share font, size and alignment and differ only in
    // their text.
    QCOMPARE(inkWidth(doubled.render(), fontColor), one);
}

void TestShadedLabel::leavingThePointerFiresOnce_data()
{
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("leaves");
    // The label covers 0 to 39 in both directions, but a pointer at 40 still counts as inside and
    // only 41 leaves. On the left and at the top there is no such extra pixel: -1 is already
    // outside.
    QTest::newRow("right edge") << QPoint(40, 10) << false;
    QTest::newRow("bottom edge") << QPoint(10, 40) << false;
    QTest::newRow("one beyond right") << QPoint(41, 10) << true;
    QTest::newRow("one beyond bottom") << QPoint(10, 41) << true;
    QTest::newRow("left of it") << QPoint(-1, 10) << true;
    QTest::newRow("above it") << QPoint(10, -1) << true;
}

void TestShadedLabel::leavingThePointerFiresOnce()
{
    QFETCH(QPoint, to);
    QFETCH(bool, leaves);

    BlockLabel block;
    block.parent.resize(100, 100);
    // Only a visible widget can grab the mouse, so the parent has to be on screen before the first
    // move.
    block.parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&block.parent));
    QSignalSpy out(block.label, &ShadedLabel::pointerLeft);
    // The event goes straight to the label, so it arrives even for points outside, as it would
    // while the label holds the grab.
    const auto moveTo = [&](QPoint p) {
        QMouseEvent move(QEvent::MouseMove, p, block.label->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(block.label, &move);
    };

    moveTo({5, 5});
    // The first move inside takes the mouse grab. Without it the label would get no moves from
    // beyond its edge and could not tell that the pointer had gone.
    QCOMPARE(QWidget::mouseGrabber(), block.label);
    QCOMPARE(out.count(), 0);
    moveTo(to);
    // Leaving must give the grab back, or other widgets would receive no mouse input.
    QCOMPARE(QWidget::mouseGrabber() == block.label, !leaves);
    QCOMPARE(out.count(), leaves ? 1 : 0);
    // The signal carries the label that sent it, so one receiver can serve several labels.
    if (leaves)
        QCOMPARE(out.at(0).at(0).value<ShadedLabel *>(), block.label);
    // In the rows where the pointer stays inside, the label still holds the grab, which must not
    // reach into the next row.
    block.label->releaseMouse();
}

void TestShadedLabel::accessibleNameIsTheCaption()
{
    QWidget parent;
    auto *label = new ShadedLabel(QStringLiteral("max 25 znaków"), &parent);
    // Disabled on purpose: the caption has to be readable for assistive tools in that state too.
    label->setEnabled(false);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(label);
    // The query gives null when no interface exists for the widget, so this has to come before the
    // pointer is used. Qt keeps ownership of the interface, so the test does not delete it.
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("max 25 znaków"));
}

KWIB_TEST_MAIN(TestShadedLabel)
#include "test_shaded_label.moc"
