#pragma once

#include <QColor>
#include <QLabel>

class QPainter;

// A label whose caption can be recessed, raised or shadowed in two shade colours of its own, and
// which tells when the pointer leaves it.
class ShadedLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(T3DEffect AStyle3D READ AStyle3D WRITE setAStyle3D)
    Q_PROPERTY(QColor AShadeRightBottom READ AShadeRightBottom WRITE setAShadeRightBottom)
    Q_PROPERTY(QColor AShadeLeftTop READ AShadeLeftTop WRITE setAShadeLeftTop)
    Q_PROPERTY(int AHShadeOffSet READ AHShadeOffSet WRITE setAHShadeOffSet)
    Q_PROPERTY(int AVShadeOffSet READ AVShadeOffSet WRITE setAVShadeOffSet)
    Q_PROPERTY(bool AShadeLTSet READ AShadeLTSet WRITE setAShadeLTSet)
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(bool ShowAccelChar READ ShowAccelChar WRITE setShowAccelChar)
public:
    enum T3DEffect { Normal3d, Resit3d, Raised3d, Shadowed3d };
    Q_ENUM(T3DEffect)

    explicit ShadedLabel(QWidget *parent = nullptr);
    ShadedLabel(const QString &caption, QWidget *parent = nullptr);

    T3DEffect AStyle3D() const { return m_style; }
    QColor AShadeRightBottom() const { return m_shadeRightBottom; }
    QColor AShadeLeftTop() const { return m_shadeLeftTop; }
    int AHShadeOffSet() const { return m_hShadeOffset; }
    int AVShadeOffSet() const { return m_vShadeOffset; }
    bool AShadeLTSet() const { return m_shadeLTSet; }
    bool Transparent() const { return m_transparent; }
    QColor Color() const { return m_color; }
    bool ShowAccelChar() const { return m_showAccelChar; }

    void setAStyle3D(T3DEffect style);
    void setAShadeRightBottom(const QColor &color);
    // Ignored while AShadeLTSet holds the light shade at white.
    void setAShadeLeftTop(const QColor &color);
    void setAHShadeOffSet(int offset);
    void setAVShadeOffSet(int offset);
    // True puts the light shade aside and makes it white; false brings it back. Always repaints.
    void setAShadeLTSet(bool locked);
    void setTransparent(bool transparent);
    void setColor(const QColor &color);
    void setShowAccelChar(bool show);

Q_SIGNALS:
    void OnMouseOut(ShadedLabel *label);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void DrawText3D(QPainter &painter, const QRect &rect, int flags);
    void DoMouseOut();

private:
    T3DEffect m_style = Normal3d;
    QColor m_shadeRightBottom{128, 128, 128};
    QColor m_shadeLeftTop{255, 255, 255};
    int m_hShadeOffset = 5;
    int m_vShadeOffset = -5;
    bool m_shadeLTSet = false;
    QColor SavedShadeLeftTop{255, 255, 255};
    bool m_transparent = true;
    QColor m_color;
    bool m_showAccelChar = true;
};
