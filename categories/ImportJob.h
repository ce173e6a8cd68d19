#pragma once

#include "core/DialogOutcome.h"
#include "core/Gauge.h"

#include <chrono>
#include <memory>
#include <optional>
#include <QString>

class InputFile;
class Ports;
class Session;

// One import of a category file, paced so its gauge fills in 101 steps. The dialog drives it with a
// timer: after start(), wait nextPause(), call advance(), and again until advance() gives the
// dialog's outcome. Nothing here sleeps, so the window keeps painting meanwhile.
class ImportJob
{
public:
    static constexpr int Steps = 101;
    static constexpr std::chrono::milliseconds OpeningPause{1000};

    ImportJob(Session &session, Ports &ports);
    ~ImportJob();
    ImportJob(const ImportJob &) = delete;
    ImportJob &operator=(const ImportJob &) = delete;

    // The import gauge, 0 to 100; it keeps its progress from one import to the next.
    Gauge &gauge() { return m_gauge; }
    bool running() const { return m_source != nullptr; }

    // Checks the name and opens the source. False when no import runs: a message or an error was
    // shown and the dialog stays open, or an import is already running.
    bool start(const QString &sourcePath, const QString &name);
    // How long to wait before the next advance().
    std::chrono::milliseconds nextPause() const;
    // Takes the step the last pause led up to; the category is copied at the first step. Gives the
    // dialog's outcome once the import has ended; with no import running it does nothing and
    // leaves the dialog open.
    std::optional<DialogOutcome> advance();

private:
    std::optional<DialogOutcome> finish();

    Session &m_session;
    Ports &m_ports;
    Gauge m_gauge;
    std::unique_ptr<InputFile> m_source;
    QString m_name;
    std::chrono::milliseconds m_stepPause{0};
    // -1 while the opening pause runs, then the number of the step to take next.
    int m_nextStep = -1;
    // The copy is in place but its directory could not be synced: told once the import has ended.
    std::optional<QString> m_unsynced;
};
