#pragma once

#include "search/CollectionHit.h"

#include <atomic>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <vector>

// Searches every category of the collection for a text, away from the window's thread, and reports
// what it finds as it goes: the first items at once, then every little while. A category's file is
// read once, whole, into the one copy of it the search holds, and let go of before the next one.
// Starting again, or cancelling, stops the search under way: nothing it found is reported after
// that call.
class CollectionSearch : public QObject
{
    Q_OBJECT
public:
    explicit CollectionSearch(QObject *parent = nullptr);
    // Waits for the search under way to stop.
    ~CollectionSearch() override;

    // Searches the category files in directory, in the order given, for text in any letter case,
    // lowered as the "Szukaj" button lowers it; the first wholeItems items found are reported whole,
    // the others only counted. A file that is gone by then is passed over, as opening it would pass
    // it over.
    void start(const QByteArray &directory, const std::vector<QByteArray> &categoryFiles, const QString &text,
               qsizetype wholeItems);
    void cancel();
    bool isRunning() const { return m_running; }

Q_SIGNALS:
    // What the search found in one category, in file order; categories come in the order given,
    // each once, and only those that hold the text.
    void found(const CategoryFinds &finds);
    void progressed(int categoriesSearched, int categories);
    // A category that is there but cannot be read, or is too large for the memory left, with the
    // system's text; the search goes on.
    void unreadable(const QByteArray &categoryFile, const QString &error);
    // Every category was searched.
    void finished();

private:
    struct Job;
    struct Report;

    void run(const Job &job);
    void search(const Job &job);
    bool stopped(const Job &job) const;
    void send(quint64 generation, Report report);
    void deliver(quint64 generation, const Report &report);

    std::atomic<quint64> m_generation{0};
    bool m_running = false;
    // One thread, so a stopped search has ended before the next one reads anything.
    QThreadPool m_pool;
};
