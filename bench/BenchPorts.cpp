/*
 * Keeps the first non-empty message, information or error alike, until takeReport() hands it over
 * and clears it.
 */
#include "bench/BenchPorts.h"

#include <utility>

void BenchPorts::information(const QString &text)
{
    if (m_report.isEmpty())
        m_report = text;
}

void BenchPorts::showError(const QString &text)
{
    if (m_report.isEmpty())
        m_report = text;
}

QString BenchPorts::takeReport()
{
    return std::exchange(m_report, {});
}
