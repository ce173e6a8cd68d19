/*
 * Imports one file as a new category in timed steps. start() checks the name and opens the source,
 * and the open source is what marks the job as running. The first advance() only ends the opening
 * pause, the second copies the whole file, and the later ones just move the gauge until finish()
 * reloads the list and reports. A failed copy ends the job at once, and start() may then be called
 * again.
 */
#include "categories/ImportJob.h"

#include "categories/CategoryFiles.h"
#include "categories/CategoryMessages.h"
#include "core/Guarded.h"
#include "core/ReloadCategoryList.h"
#include "core/Session.h"
#include "disk/CategoryPaths.h"
#include "disk/InputFile.h"
#include "disk/KwibError.h"
#include "format/FileNames.h"

#include <utility>

ImportJob::ImportJob(Session &session, Ports &ports) : m_session(session), m_ports(ports)
{
    // The steps are numbered 0 to 100, so the last one fills the gauge.
    m_gauge.setMaximum(Steps - 1);
}

// Defined here because unique_ptr needs the complete InputFile to delete it.
ImportJob::~ImportJob() = default;

bool ImportJob::start(const QString &sourcePath, const QString &name)
{
    if (running())
        return false;
    if (name.isEmpty()) {
        m_ports.information(CategoryMessages::emptyName());
        return false;
    }
    if (!guarded(m_ports, [&] { CategoryPaths::checkName(m_session.startDir(), name); }))
        return false;
    CategoryPaths::ensureDirectory(m_session.startDir());
    if (CategoryPaths::nameTaken(m_session.startDir(), name)) {
        m_ports.information(CategoryMessages::nameTaken(name));
        return false;
    }
    const bool opened = guarded(m_ports, [&] {
        try {
            m_source = std::make_unique<InputFile>(FileNames::fromTyped(sourcePath));
        } catch (const KwibError &) {
            // Replaces the original error's text with one that names the path the person chose.
            throw KwibError(QStringLiteral("Cannot open file %1").arg(sourcePath));
        }
    });
    if (!opened)
        return false;
    m_name = name;
    // One millisecond per full 1024 bytes: a file of 50000 bytes waits 48 ms before each of the
    // 101 steps, about 4.8 s after the opening pause. Below 1024 bytes the pause is 0.
    m_stepPause = std::chrono::milliseconds(m_source->size() / 1024);
    m_nextStep = -1;
    return true;
}

std::chrono::milliseconds ImportJob::nextPause() const
{
    return m_nextStep < 0 ? OpeningPause : m_stepPause;
}

std::optional<DialogOutcome> ImportJob::advance()
{
    if (!running())
        return DialogOutcome::StayOpen;
    // The first call after start() yields -1 and leaves 0 behind, so nextPause() changes from the
    // opening pause to the step pause.
    const int step = m_nextStep++;
    if (step < 0)
        return std::nullopt;
    if (step == 0) {
        // Never replaces a file that took the name meanwhile, whatever its kind.
        const QByteArray target = CategoryPaths::pathOf(m_session.startDir(), m_name);
        const bool copied = guarded(m_ports, [&] {
            // A file whose name differs only in letter case is the same category.
            CategoryPaths::checkNameFree(m_session.startDir(), m_name);
            try {
                CategoryFiles::copyToNew(*m_source, target);
            } catch (const UnsyncedChange &e) {
                // Caught inside the guarded call so that the copy counts as made and the import
                // goes on; the text is kept for finish().
                m_unsynced = e.message();
            }
        });
        if (!copied) {
            // Without this running() would stay true and the next start() would be refused.
            m_source.reset();
            return DialogOutcome::StayOpen;
        }
    }
    m_gauge.setProgress(step);
    if (step < Steps - 1)
        return std::nullopt;
    return finish();
}

std::optional<DialogOutcome> ImportJob::finish()
{
    // Ends the running state and releases the source before the closing messages.
    m_source.reset();
    reloadCategoryList(m_session);
    m_ports.information(QStringLiteral("Importowanie zakończone !"));
    // The exchange also empties the stored text, so a later import does not report it again.
    if (m_unsynced)
        m_ports.reportError(*std::exchange(m_unsynced, std::nullopt));
    return DialogOutcome::Close;
}
