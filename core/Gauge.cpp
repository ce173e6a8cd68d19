/*
 * Both setters clamp first, then store, and emit changed() only for a real difference.
 */
#include "core/Gauge.h"

#include <algorithm>

void Gauge::setMaximum(int maximum)
{
    maximum = std::max(maximum, 0);
    // Progress 5 under a new maximum of 3 becomes 3, with one signal for both.
    const int progress = std::min(m_progress, maximum);
    if (maximum == m_maximum && progress == m_progress)
        return;
    m_maximum = maximum;
    m_progress = progress;
    Q_EMIT changed(m_progress, m_maximum);
}

void Gauge::setProgress(int progress)
{
    progress = std::clamp(progress, 0, m_maximum);
    if (progress == m_progress)
        return;
    m_progress = progress;
    Q_EMIT changed(m_progress, m_maximum);
}
