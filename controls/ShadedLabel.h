/*
 * Declares a text label that replaces QLabel's painting with its own and reports the pointer's
 * leaving. Each property pairs an inline getter with a setter that repaints, and painting reads
 * the fields together. The left-top shade depends on two properties, its colour and the white
 * lock, with a saved copy carrying the colour through the lock.
 */
#pragma once

#include <QColor>
#include <QLabel>

class QPainter;

// A label whose caption can be recessed, raised or shadowed in two shade colours of its own, and
// which tells when the pointer leaves it.
class ShadedLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(Effect effect READ effect WRITE setEffect)
    Q_PROPERTY(QColor rightBottomShade READ rightBottomShade WRITE setRightBottomShade)
    Q_PROPERTY(QColor leftTopShade READ leftTopShade WRITE setLeftTopShade)
    Q_PROPERTY(int horizontalShadowOffset READ horizontalShadowOffset WRITE setHorizontalShadowOffset)
    Q_PROPERTY(int verticalShadowOffset READ verticalShadowOffset WRITE setVerticalShadowOffset)
    Q_PROPERTY(bool whiteLeftTopShade READ whiteLeftTopShade WRITE setWhiteLeftTopShade)
    Q_PROPERTY(bool transparent READ transparent WRITE setTransparent)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(bool showMnemonic READ showMnemonic WRITE setShowMnemonic)
public:
    // Recessed and Raised use both shades, one pixel off towards opposite corners; Shadowed uses
    // the right-bottom shade alone, at the two shadow offsets.
    enum Effect { Plain, Recessed, Raised, Shadowed };
    Q_ENUM(Effect)

    explicit ShadedLabel(QWidget *parent = nullptr);
    ShadedLabel(const QString &caption, QWidget *parent = nullptr);

    Effect effect() const { return m_effect; }
    QColor rightBottomShade() const { return m_rightBottomShade; }
    // Gives white while the lock is on, not the colour put aside.
    QColor leftTopShade() const { return m_leftTopShade; }
    int horizontalShadowOffset() const { return m_horizontalShadowOffset; }
    int verticalShadowOffset() const { return m_verticalShadowOffset; }
    bool whiteLeftTopShade() const { return m_whiteLeftTopShade; }
    bool transparent() const { return m_transparent; }
    QColor color() const { return m_color; }
    bool showMnemonic() const { return m_showMnemonic; }

    void setEffect(Effect effect);
    void setRightBottomShade(const QColor &color);
    // Ignored while whiteLeftTopShade holds the light shade at white.
    void setLeftTopShade(const QColor &color);
    void setHorizontalShadowOffset(int offset);
    void setVerticalShadowOffset(int offset);
    // True puts the light shade aside and makes it white; false brings it back. Always repaints.
    void setWhiteLeftTopShade(bool locked);
    void setTransparent(bool transparent);
    void setColor(const QColor &color);
    void setShowMnemonic(bool show);

Q_SIGNALS:
    // Emitted after the mouse grab is released; the next move over the label takes the grab again.
    void pointerLeft(ShadedLabel *label);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    // Takes Qt's alignment and text flags; the mnemonic flag is added inside, from showMnemonic.
    void drawShadedText(QPainter &painter, const QRect &rect, int flags);
    void notifyPointerLeft();

private:
    Effect m_effect = Plain;
    QColor m_rightBottomShade{128, 128, 128};
    QColor m_leftTopShade{255, 255, 255};
    int m_horizontalShadowOffset = 5;
    // Positive offsets go right and down, so the defaults put the shadow 5 pixels to the right of
    // the caption and 5 above it.
    int m_verticalShadowOffset = -5;
    bool m_whiteLeftTopShade = false;
    // Has a meaning only while the lock is on; it is written anew at each locking.
    QColor m_savedLeftTopShade{255, 255, 255};
    bool m_transparent = true;
    // Taken from the palette's window colour at construction, and painted only when the label is
    // not transparent.
    QColor m_color;
    bool m_showMnemonic = true;
};
