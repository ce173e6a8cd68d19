#include "categories/ImportJob.h"

#include "core/Guarded.h"
#include "core/ReloadCategoryList.h"
#include "core/MainState.h"
#include "categories/CategoryFiles.h"
#include "categories/CategoryMessages.h"
#include "storage/CategoryPaths.h"
#include "storage/KwibError.h"

ImportJob::ImportJob(MainState &state, Ports &ports) : m_state(state), m_ports(ports)
{
    m_gauge.setMaximum(Steps - 1);
}

bool ImportJob::start(const QString &sourcePath, const QString &name)
{
    if (running())
        return false;
    if (name.isEmpty()) {
        m_ports.information(CategoryMessages::emptyName());
        return false;
    }
    if (!guarded(m_ports, [&] { CategoryPaths::checkName(m_state.startDir, name); }))
        return false;
    CategoryPaths::ensureDirectory(m_state.startDir);
    if (CategoryPaths::categoryExists(m_state.startDir, name)) {
        m_ports.information(CategoryMessages::nameTaken(name));
        return false;
    }
    m_source.setFileName(sourcePath);
    const bool opened = guarded(m_ports, [&] {
        if (!m_source.open(QIODevice::ReadOnly))
            throw KwibError(QStringLiteral("Cannot open file %1").arg(sourcePath));
    });
    if (!opened)
        return false;
    m_name = name;
    m_stepPause = std::chrono::milliseconds(m_source.size() / 1024);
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
    const int step = m_nextStep++;
    if (step < 0)
        return std::nullopt;
    if (step == 0) {
        // The target's present spelling, if one has appeared meanwhile, so the copy cannot replace it.
        const QString target = CategoryPaths::categoryFile(m_state.startDir, m_name);
        if (!guarded(m_ports, [&] { CategoryFiles::copyToNew(m_source, target); })) {
            m_source.close();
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
    m_source.close();
    reloadCategoryList(m_state);
    m_ports.information(QStringLiteral("Importowanie zakończone !"));
    return DialogOutcome::Close;
}
