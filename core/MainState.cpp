/*
 * Keeps the open category, the current item and the shown texts in one object that commands change
 * and a view follows through signals. Count and label setters stay silent when the text is the
 * same, whereas clearing the item always signals.
 */
#include "core/MainState.h"
#include "format/FileNames.h"

#include "disk/CategoryPaths.h"
#include "disk/FileSystem.h"
#include "disk/FreedMemory.h"
#include "format/RecordFormat.h"

QString countPanelText(qsizetype entries)
{
    return QStringLiteral("Liczba pozycji na liście: %1").arg(entries);
}

MainState::MainState(const QByteArray &startDirectory, QObject *parent)
    : QObject(parent), startDir(startDirectory), m_countText(countPanelText(0))
{
}

void MainState::splitLineText()
{
    // The halves are copied out, so they keep their bytes when lineText is overwritten by the next
    // record.
    const Record::Split parts = Record::split(lineText);
    lineBeforeMarker = parts.beforeMarker.toByteArray();
    lineAfterMarker = parts.afterMarker.toByteArray();
}

void MainState::releaseEditBuffer()
{
    // The buffer must be emptied first, since only freed memory can go back to the system.
    editBuffer.clear();
    returnFreedMemory();
}

void MainState::clearCurrentItem()
{
    currentItem.clear();
    Q_EMIT currentItemCleared();
}

QString MainState::currentCategory() const
{
    return FileNames::categoryName(categoryFile);
}

QByteArray MainState::categoryPath() const
{
    return CategoryPaths::directory(startDir) + '/' + categoryFile;
}

bool MainState::categoryFileExists() const
{
    // With no file name the path would end at the category directory itself, so the name is tested
    // first.
    return !categoryFile.isEmpty() && FileSystem::kindOf(categoryPath()) == FileSystem::Kind::File;
}

void MainState::setCount(qsizetype entries)
{
    setCountText(countPanelText(entries));
}

void MainState::setCountText(const QString &text)
{
    if (text == m_countText)
        return;
    m_countText = text;
    Q_EMIT countTextChanged();
}

void MainState::setLabel(int index, const QByteArray &text)
{
    if (m_labels[size_t(index)] == text)
        return;
    m_labels[size_t(index)] = text;
    Q_EMIT labelsChanged();
}

void MainState::clearLabels()
{
    for (int i = 0; i < 4; ++i)
        setLabel(i, {});
}
