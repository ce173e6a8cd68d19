#pragma once

#include <QPushButton>

// A small black button of a title bar. Besides clicks it reports the release of any mouse
// button pressed on it, wherever the pointer is by then, in its own coordinates.
class TitleBarButton : public QPushButton
{
    Q_OBJECT
public:
    TitleBarButton(const QString &text, const QFont &font, QWidget *parent = nullptr);

Q_SIGNALS:
    void releasedAt(QPoint position);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};
