#pragma once

#include <atomic>
#include <memory>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <vector>

class CategoryRows;

// Finds the rows that hold the filter's text away from the window's thread, so the window keeps
// answering while a big category is gone through. The rows are only read, and shared with the
// window, which never changes them. Starting again, or cancelling, stops the filter under way: what
// it found is never reported after that call.
class TableFilter : public QObject
{
    Q_OBJECT
public:
    explicit TableFilter(QObject *parent = nullptr);
    // Waits for the filter under way to stop.
    ~TableFilter() override;

    void start(std::shared_ptr<const CategoryRows> rows, const QString &text);
    void cancel();
    bool isRunning() const { return m_running; }

Q_SIGNALS:
    // For each row of the rows given to start(), in file order, whether it holds the text.
    void filtered(const std::vector<bool> &matched);
    // The filter could not run to its end, for the reason given in the system's words.
    void failed(const QString &error);

private:
    std::atomic<quint64> m_generation{0};
    bool m_running = false;
    // One thread, so a stopped filter has ended before the next one starts.
    QThreadPool m_pool;
};
