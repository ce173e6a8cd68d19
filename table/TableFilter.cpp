/*
 * Runs each search on a pool thread and brings its outcome back to this object's thread as a
 * queued call. A generation number ties the two sides together: start and cancel raise it, which
 * makes a search holding an older number give up.
 */
#include "table/TableFilter.h"

#include "disk/SystemError.h"
#include "table/CategoryRows.h"
#include "table/RowFilter.h"

#include <cerrno>
#include <new>

TableFilter::TableFilter(QObject *parent) : QObject(parent)
{
    m_pool.setMaxThreadCount(1);
}

TableFilter::~TableFilter()
{
    // Raising the generation first keeps the wait short. The wait itself is needed because the
    // search reads m_generation through this.
    cancel();
    m_pool.waitForDone();
}

void TableFilter::start(std::shared_ptr<const CategoryRows> rows, const QString &text)
{
    const quint64 generation = ++m_generation;
    m_running = true;
    m_pool.start([this, generation, rows = std::move(rows), text] {
        const auto stopped = [this, generation] {
            return m_generation.load(std::memory_order_relaxed) != generation;
        };
        std::optional<std::vector<bool>> matched;
        QString error;
        try {
            matched = RowFilter::matchingRows(*rows, text, stopped);
        } catch (const std::bad_alloc &) {
            // Without room for a bit a row the filter ends, never the program.
            error = systemErrorText(ENOMEM);
        }
        // No result and no error means the search was stopped.
        if (!matched && error.isEmpty())
            return;
        QMetaObject::invokeMethod(
            this,
            [this, generation, matched = std::move(matched), error] {
                // A start or cancel may come while this call is queued; the outcome is then
                // dropped and m_running left as that call set it.
                if (generation != m_generation)
                    return;
                m_running = false;
                if (matched)
                    Q_EMIT filtered(*matched);
                else
                    Q_EMIT failed(error);
            },
            Qt::QueuedConnection);
    });
}

void TableFilter::cancel()
{
    ++m_generation;
    m_running = false;
}
