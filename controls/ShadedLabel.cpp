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

template <typename T> static bool assign(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

void ShadedLabel::setAStyle3D(T3DEffect style)
{
    if (assign(m_style, style))
        update();
}

void ShadedLabel::setAShadeRightBottom(const QColor &color)
{
    if (assign(m_shadeRightBottom, color))
        update();
}

void ShadedLabel::setAShadeLeftTop(const QColor &color)
{
    if (!m_shadeLTSet && assign(m_shadeLeftTop, color))
        update();
}

void ShadedLabel::setAHShadeOffSet(int offset)
{
    if (assign(m_hShadeOffset, offset))
        update();
}

void ShadedLabel::setAVShadeOffSet(int offset)
{
    if (assign(m_vShadeOffset, offset))
        update();
}

void ShadedLabel::setAShadeLTSet(bool locked)
{
    if (assign(m_shadeLTSet, locked)) {
        if (locked) {
            SavedShadeLeftTop = m_shadeLeftTop;
            m_shadeLeftTop = QColor(255, 255, 255);
        } else {
            m_shadeLeftTop = SavedShadeLeftTop;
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

void ShadedLabel::setShowAccelChar(bool show)
{
    if (assign(m_showAccelChar, show))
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
    DrawText3D(painter, rect(), flags);
}

void ShadedLabel::DrawText3D(QPainter &painter, const QRect &rect, int flags)
{
    const QString caption = text();
    if (m_showAccelChar)
        flags |= Qt::TextShowMnemonic;
    painter.setFont(font());

    const auto pass = [&](const QPoint &offset, const QColor &color) {
        painter.setPen(color);
        painter.drawText(rect.translated(offset), flags, caption);
    };
    switch (m_style) {
    case Normal3d:
        break;
    case Resit3d:
        pass({1, 1}, m_shadeLeftTop);
        pass({-1, -1}, m_shadeRightBottom);
        break;
    case Raised3d:
        pass({1, 1}, m_shadeRightBottom);
        pass({-1, -1}, m_shadeLeftTop);
        break;
    case Shadowed3d:
        pass({m_hShadeOffset, m_vShadeOffset}, m_shadeRightBottom);
        break;
    }
    pass({0, 0}, isEnabled() ? palette().color(QPalette::Active, QPalette::WindowText)
                             : palette().color(QPalette::Disabled, QPalette::WindowText));
}

void ShadedLabel::mouseMoveEvent(QMouseEvent *event)
{
    // Positions arrive as the 16-bit values the leave test was made for.
    const qint16 x = qint16(event->position().x());
    const qint16 y = qint16(event->position().y());
    if (mouseGrabber() != this)
        grabMouse();
    if (mouseGrabber() == this && (x < 0 || y < 0 || x > width() || y > height())) {
        releaseMouse();
        DoMouseOut();
    }
}

void ShadedLabel::DoMouseOut()
{
    Q_EMIT OnMouseOut(this);
}
