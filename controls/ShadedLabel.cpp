/*
 * Paints a label's caption in up to three passes: the offset copies in the shade colours first,
 * then the text itself over them. The setters change fields and ask for a repaint, and paintEvent
 * works out the picture from those fields. Separately, a pointer move makes the label grab the
 * mouse, so that it also receives the first position outside itself; it then lets go and signals
 * the leave.
 */
#include "controls/ShadedLabel.h"

#include <QMouseEvent>
#include <QPainter>

ShadedLabel::ShadedLabel(QWidget *parent) : ShadedLabel(QString(), parent) {}

ShadedLabel::ShadedLabel(const QString &caption, QWidget *parent)
    : QLabel(caption, parent), m_color(palette().color(QPalette::Window))
{
    // Pointer moves must arrive without a button held, or the leave could not be seen.
    setMouseTracking(true);
}

// Tells whether the value really changed, so that setting the same value again costs no repaint.
template <typename T> static bool assign(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

void ShadedLabel::setEffect(Effect effect)
{
    if (assign(m_effect, effect))
        update();
}

void ShadedLabel::setRightBottomShade(const QColor &color)
{
    if (assign(m_rightBottomShade, color))
        update();
}

void ShadedLabel::setLeftTopShade(const QColor &color)
{
    // The lock is tested first, so a colour refused while it holds is not kept for the unlock
    // either.
    if (!m_whiteLeftTopShade && assign(m_leftTopShade, color))
        update();
}

void ShadedLabel::setHorizontalShadowOffset(int offset)
{
    if (assign(m_horizontalShadowOffset, offset))
        update();
}

void ShadedLabel::setVerticalShadowOffset(int offset)
{
    if (assign(m_verticalShadowOffset, offset))
        update();
}

void ShadedLabel::setWhiteLeftTopShade(bool locked)
{
    // Only a real change may swap the colours: a second true would save white over the colour put
    // aside, and false could no longer bring it back.
    if (assign(m_whiteLeftTopShade, locked)) {
        if (locked) {
            m_savedLeftTopShade = m_leftTopShade;
            m_leftTopShade = QColor(255, 255, 255);
        } else {
            m_leftTopShade = m_savedLeftTopShade;
        }
    }
    update();
}

void ShadedLabel::setTransparent(bool transparent)
{
    if (assign(m_transparent, transparent))
        update();
}

void ShadedLabel::setColor(const QColor &color)
{
    if (assign(m_color, color))
        update();
}

void ShadedLabel::setShowMnemonic(bool show)
{
    if (assign(m_showMnemonic, show))
        update();
}

void ShadedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_transparent)
        painter.fillRect(rect(), m_color);
    painter.setBrush(Qt::NoBrush);
    // Layout and word wrapping of the plain label are not consulted: text starts at the top and
    // always wraps to the width.
    const int flags =
        int(alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs;
    drawShadedText(painter, rect(), flags);
}

void ShadedLabel::drawShadedText(QPainter &painter, const QRect &rect, int flags)
{
    const QString caption = text();
    // With this flag "&" underlines the letter after it; without it "&" is drawn as itself.
    if (m_showMnemonic)
        flags |= Qt::TextShowMnemonic;
    painter.setFont(font());

    const auto pass = [&](const QPoint &offset, const QColor &color) {
        painter.setPen(color);
        painter.drawText(rect.translated(offset), flags, caption);
    };
    switch (m_effect) {
    case Plain:
        break;
    case Recessed:
        // The second pass covers the first where they overlap. Raised uses the same two offsets
        // with the colours exchanged.
        pass({1, 1}, m_leftTopShade);
        pass({-1, -1}, m_rightBottomShade);
        break;
    case Raised:
        pass({1, 1}, m_rightBottomShade);
        pass({-1, -1}, m_leftTopShade);
        break;
    case Shadowed:
        pass({m_horizontalShadowOffset, m_verticalShadowOffset}, m_rightBottomShade);
        break;
    }
    // Drawn last and without an offset, so the caption lies on top of its shades.
    pass({0, 0}, isEnabled() ? palette().color(QPalette::Active, QPalette::WindowText)
                             : palette().color(QPalette::Disabled, QPalette::WindowText));
}

void ShadedLabel::mouseMoveEvent(QMouseEvent *event)
{
    // Positions arrive as the 16-bit values the leave test was made for.
    const qint16 x = qint16(event->position().x());
    const qint16 y = qint16(event->position().y());
    // Without the grab, moves beyond the edge would go to other widgets and the test below would
    // not see them.
    if (mouseGrabber() != this)
        grabMouse();
    // The far edges still count as inside: at width 100, x = 100 keeps the grab, while 101 or -1
    // ends it.
    if (mouseGrabber() == this && (x < 0 || y < 0 || x > width() || y > height())) {
        releaseMouse();
        notifyPointerLeft();
    }
}

void ShadedLabel::notifyPointerLeft()
{
    Q_EMIT pointerLeft(this);
}
