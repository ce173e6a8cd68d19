#include "search/CollectionSearch.h"

#include "disk/FileSystem.h"
#include "disk/FreedMemory.h"
#include "disk/InputFile.h"
#include "disk/KwibError.h"
#include "disk/SystemError.h"
#include "format/Cp1250.h"
#include "format/LowerCase.h"
#include "search/CollectionFileScan.h"

#include <cerrno>
#include <new>
#include <QElapsedTimer>
#include <utility>

namespace
{

// How often the window hears of the search at most, after the first items found, which it hears of
// at once. Each report wakes the window's thread; a report per category would wake it for every
// small file.
constexpr qint64 ReportEvery = 20;

} // namespace

struct CollectionSearch::Job {
    quint64 generation;
    QByteArray directory;
    std::vector<QByteArray> categoryFiles;
    QByteArray loweredText;
    qsizetype wholeItems;
};

struct CollectionSearch::Report {
    std::vector<CategoryFinds> finds;
    // Category files that could not be read, each with the system's text.
    std::vector<std::pair<QByteArray, QString>> unreadable;
    int searched = 0;
    int categories = 0;
    bool last = false;
};

CollectionSearch::CollectionSearch(QObject *parent) : QObject(parent)
{
    m_pool.setMaxThreadCount(1);
}

CollectionSearch::~CollectionSearch()
{
    cancel();
    m_pool.waitForDone();
}

void CollectionSearch::start(const QByteArray &directory, const std::vector<QByteArray> &categoryFiles,
                             const QString &text, qsizetype wholeItems)
{
    const quint64 generation = ++m_generation;
    m_running = true;
    Job job{generation, directory, categoryFiles, Cp1250::encode(LowerCase::lowered(text)), wholeItems};
    m_pool.start([this, job = std::move(job)] { run(job); });
}

void CollectionSearch::cancel()
{
    ++m_generation;
    m_running = false;
}

bool CollectionSearch::stopped(const Job &job) const
{
    return m_generation.load(std::memory_order_relaxed) != job.generation;
}

// Runs on the pool's thread; its reports go to the window's thread as queued calls, which drop them
// there when a newer search has started since.
void CollectionSearch::run(const Job &job)
{
    search(job);
    // A search stopped by the window closing lets go of the file it was reading only after the
    // window handed its own freed memory back, so it hands that back itself. A search that ran to
    // its end leaves the memory to the next one, or to the window closing.
    if (stopped(job))
        returnFreedMemory();
}

void CollectionSearch::search(const Job &job)
{
    Report report;
    report.categories = int(job.categoryFiles.size());
    qsizetype wholeLeft = job.wholeItems;
    bool foundAny = false;
    QElapsedTimer sinceReport;
    sinceReport.start();
    for (const QByteArray &file : job.categoryFiles) {
        if (stopped(job))
            return;
        // A category too large for the memory left is told like one that cannot be read.
        try {
            const QByteArray path = job.directory + '/' + file;
            if (FileSystem::kindOf(path) != FileSystem::Kind::Nothing) {
                CategoryFinds finds = scanCategoryFile(readWholeFile(path), file, job.loweredText, wholeLeft);
                const qsizetype whole = qsizetype(finds.hits.size());
                if (finds.items > 0)
                    report.finds.push_back(std::move(finds));
                wholeLeft -= whole;
            }
        } catch (const KwibError &e) {
            report.unreadable.emplace_back(file, e.message());
        } catch (const std::bad_alloc &) {
            report.unreadable.emplace_back(file, systemErrorText(ENOMEM));
        }
        ++report.searched;
        if ((!foundAny && !report.finds.empty()) || sinceReport.elapsed() >= ReportEvery) {
            foundAny = foundAny || !report.finds.empty();
            Report next;
            next.searched = report.searched;
            next.categories = report.categories;
            send(job.generation, std::exchange(report, std::move(next)));
            sinceReport.restart();
        }
    }
    report.last = true;
    send(job.generation, std::move(report));
}

void CollectionSearch::send(quint64 generation, Report report)
{
    QMetaObject::invokeMethod(
        this, [this, generation, report = std::move(report)] { deliver(generation, report); },
        Qt::QueuedConnection);
}

void CollectionSearch::deliver(quint64 generation, const Report &report)
{
    // A slot of one signal may start another search, and the rest is then no longer news.
    const auto current = [&] { return generation == m_generation; };
    for (const CategoryFinds &finds : report.finds) {
        if (current())
            Q_EMIT found(finds);
    }
    for (const auto &[file, error] : report.unreadable) {
        if (current())
            Q_EMIT unreadable(file, error);
    }
    if (current())
        Q_EMIT progressed(report.searched, report.categories);
    if (current() && report.last) {
        m_running = false;
        Q_EMIT finished();
    }
}
