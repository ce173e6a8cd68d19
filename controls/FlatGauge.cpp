#include "controls/FlatGauge.h"

#include "core/Gauge.h"
#include "controls/FlatLook.h"

#include <QPainter>

FlatGauge::FlatGauge(const Gauge &gauge, QWidget *parent)
    : QProgressBar(parent), m_gauge(gauge), m_background(FlatLook::windowColor)
{
    setTextVisible(false);
    connect(&gauge, &Gauge::changed, this, &FlatGauge::follow);
    follow();
}

void FlatGauge::setBackground(const QColor &color)
{
    m_background = color;
    update();
}

void FlatGauge::follow()
{
    setRange(0, m_gauge.maximum());
    setValue(m_gauge.progress());
    update();
}

void FlatGauge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(inside, m_background);
    if (m_gauge.maximum() <= 0 || m_gauge.progress() <= 0)
        return;
    const int filled = int(qint64(inside.width()) * m_gauge.progress() / m_gauge.maximum());
    painter.fillRect(QRect(inside.topLeft(), QSize(filled, inside.height())), FlatLook::gaugeBarColor);
}
