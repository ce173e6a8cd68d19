#pragma once

#include "core/Ports.h"

// Answers every question with yes and every save choice with one path; anything a command reports
// is kept so the benchmark can refuse to time a command that failed.
class BenchPorts : public Ports
{
public:
    explicit BenchPorts(const QString &savePath) : m_savePath(savePath) {}

    void information(const QString &text) override;
    bool confirm(const QString &) override { return true; }
    bool askYesAbort(const QString &) override { return true; }
    void showError(const QString &text) override;
    QString chooseOpenFile(const QString &) override { return {}; }
    QString chooseSaveFile(const QString &, HiddenFiles, const QString &) override { return m_savePath; }
    void setClipboardText(const QString &) override {}

    // The first error or information shown since the last call, empty when none.
    QString takeReport();

private:
    QString m_savePath;
    QString m_report;
};
