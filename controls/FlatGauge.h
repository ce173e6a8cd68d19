#pragma once

#include <QProgressBar>

// Shows a progress as a flat bar in a black edge, without text. At maximum 0 the bar is simply empty: the
// busy animation a progress bar would show there means something else.
class FlatGauge : public QProgressBar
{
    Q_OBJECT
public:
    explicit FlatGauge(QWidget *parent = nullptr);

    void showProgress(int progress, int maximum);

    void setBackground(const QColor &color);
    QColor background() const { return m_background; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_background;
};
