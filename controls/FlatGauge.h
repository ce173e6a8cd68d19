#pragma once

#include <QProgressBar>

class Gauge;

// Shows a Gauge as a flat bar in a black edge, without text. At maximum 0 the bar is simply empty: the busy
// animation a progress bar would show there means something else.
class FlatGauge : public QProgressBar
{
    Q_OBJECT
public:
    explicit FlatGauge(const Gauge &gauge, QWidget *parent = nullptr);

    void setBackground(const QColor &color);
    QColor background() const { return m_background; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();

    const Gauge &m_gauge;
    QColor m_background;
};
