#pragma once

#include <QPoint>
#include <QWidget>

// The black bar across the top of a borderless window: its caption, centred, white while the
// window is active and greyish while it is not; dragging it moves the window.
class TitleBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Height = 19;

    explicit TitleBar(const QString &caption, QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    QColor captionColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_caption;
    // Where a drag began, for platforms that cannot move the window themselves.
    QPoint m_dragOffset;
    bool m_dragging = false;
};
