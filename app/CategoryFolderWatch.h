#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

// Tells when the category directory of a start directory may list other categories: a file added,
// restored from the trash, renamed or removed there, or the directory itself made, renamed or
// removed. A burst of changes, as a save of one category makes, is told once, a moment after it.
class CategoryFolderWatch : public QObject
{
    Q_OBJECT
public:
    static constexpr int Pause = 200;

    explicit CategoryFolderWatch(const QByteArray &startDir, QObject *parent = nullptr);

    // Tells of the change a moment later again, as when it cannot be shown now.
    void postpone();

Q_SIGNALS:
    void changed();

private:
    // Watches the start directory and its category directory as they are now.
    void watch();

    QByteArray m_startDir;
    QFileSystemWatcher m_watcher;
    QTimer m_pause;
};
