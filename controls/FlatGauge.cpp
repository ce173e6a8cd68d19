/*
 * Draws a progress bar by hand: a black edge one pixel wide, the background inside it, and a fill
 * that grows from the left with the value.
 */
#include "controls/FlatGauge.h"

#include "controls/FlatLook.h"

#include <QPainter>

FlatGauge::FlatGauge(QWidget *parent) : QProgressBar(parent), m_background(FlatLook::windowColor)
{
    setTextVisible(false);
}

void FlatGauge::setBackground(const QColor &color)
{
    m_background = color;
    update();
}

void FlatGauge::showProgress(int progress, int maximum)
{
    setRange(0, maximum);
    setValue(progress);
    update();
}

void FlatGauge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(inside, m_background);
    if (maximum() <= 0 || value() <= 0)
        return;
    // Widened to 64 bits because width times value could overflow an int. The division rounds
    // down: 98 pixels at 1 of 3 fill 32.
    const int filled = int(qint64(inside.width()) * value() / maximum());
    painter.fillRect(QRect(inside.topLeft(), QSize(filled, inside.height())), FlatLook::gaugeBarColor);
}
