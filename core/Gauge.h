#pragma once

#include <QObject>

// A progress value that always stays within 0 and its maximum, as the gauges of every window show it.
class Gauge : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    int maximum() const { return m_maximum; }
    int progress() const { return m_progress; }
    void setMaximum(int maximum);
    void setProgress(int progress);

    // Shows the gauge on a view with a showProgress(progress, maximum) slot, now and on every change.
    template <typename View> void showOn(View *view) const
    {
        view->showProgress(m_progress, m_maximum);
        connect(this, &Gauge::changed, view, &View::showProgress);
    }

Q_SIGNALS:
    void changed(int progress, int maximum);

private:
    int m_maximum = 1;
    int m_progress = 0;
};
