#pragma once

#include "core/Gauge.h"
#include "format/LineBuffer.h"
#include "lists/SortedListModel.h"

#include <array>
#include <QByteArray>
#include <QObject>
#include <QString>

// Everything the main window holds and shows, without the widgets: the fields every command reads
// and writes, and the state of the controls that show them. The window only mirrors it.
class MainState : public QObject
{
    Q_OBJECT
public:
    explicit MainState(const QByteArray &startDirectory, QObject *parent = nullptr);

    // The directory whose Kat/ holds the categories, as bytes: its path need not be UTF-8.
    QByteArray startDir;
    // The chosen category's file in the category directory, named exactly as on disk, so a
    // command never falls through to another file whose name differs only in letter case. Empty
    // when no category is chosen.
    QByteArray categoryFile;
    // The chosen item's name, as stored.
    QByteArray currentItem;
    // The record line the last walk read, and its two halves around the item marker.
    QByteArray lineText;
    QByteArray lineBeforeMarker;
    QByteArray lineAfterMarker;
    // 1 while the search reads a record that holds the searched text.
    quint8 searchHit = 0;

    // The editing buffer of the add command, emptied when it ends (releaseEditBuffer), so nothing the
    // size of a file stays held between commands; change and delete rewrite the file's text directly.
    LineBuffer editBuffer;

    SortedListModel categoryList{SortedListModel::Encoding::CategoryFile, false};
    SortedListModel itemList{SortedListModel::Encoding::Cp1250, true};
    Gauge loadGauge;
    Gauge searchGauge;

    // Splits lineText at its last item marker into lineBeforeMarker and lineAfterMarker.
    void splitLineText();

    // Empties the edit buffer and gives its memory back to the system.
    void releaseEditBuffer();

    // No item is current any more; the item list then shows no entry selected either.
    void clearCurrentItem();

    // The chosen category's name as the category list shows it.
    QString currentCategory() const;
    QByteArray categoryPath() const;
    // The chosen category's file is there and a regular file (directly or through links).
    bool categoryFileExists() const;

    const QString &countText() const { return m_countText; }
    void setCount(qsizetype entries);
    void setCountText(const QString &text);

    const QByteArray &label(int index) const { return m_labels[size_t(index)]; }
    void setLabel(int index, const QByteArray &text);
    void clearLabels();

Q_SIGNALS:
    void countTextChanged();
    void currentItemCleared();
    void labelsChanged();

private:
    QString m_countText;
    std::array<QByteArray, 4> m_labels;
};

QString countPanelText(qsizetype entries);
