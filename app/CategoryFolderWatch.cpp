/*
 * Gathers directory notifications into one changed() signal. Each one restarts m_pause, and its
 * timeout renews the watched paths before it emits, so a listener finds the watch up to date.
 */
#include "app/CategoryFolderWatch.h"

#include "disk/CategoryPaths.h"

#include <QFile>
#include <QFileInfo>

CategoryFolderWatch::CategoryFolderWatch(const QByteArray &startDir, QObject *parent)
    : QObject(parent), m_startDir(startDir)
{
    m_pause.setSingleShot(true);
    m_pause.setInterval(Pause);
    // Starting a running timer restarts it: notifications at 0, 50 and 120 ms give one changed()
    // at 320 ms.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_pause, qOverload<>(&QTimer::start));
    connect(&m_pause, &QTimer::timeout, this, [this] {
        watch();
        Q_EMIT changed();
    });
    watch();
}

void CategoryFolderWatch::postpone()
{
    m_pause.start();
}

void CategoryFolderWatch::watch()
{
    // The category directory can be made, or another spelling of it can win, after the start.
    QStringList wanted;
    // The start directory is watched too, as a category directory made later shows first as a
    // change there.
    for (const QByteArray &path : {m_startDir, CategoryPaths::directory(m_startDir)}) {
        const QString name = QFile::decodeName(path);
        if (QFileInfo(name).isDir())
            wanted.append(name);
    }
    const QStringList watched = m_watcher.directories();
    for (const QString &path : watched) {
        if (!wanted.contains(path))
            m_watcher.removePath(path);
    }
    for (const QString &path : wanted) {
        if (!watched.contains(path))
            m_watcher.addPath(path);
    }
}
