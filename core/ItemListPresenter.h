#pragma once

#include "core/Gauge.h"
#include "lists/ListedNames.h"
#include "lists/SortedListModel.h"

#include <array>
#include <QByteArray>
#include <QObject>
#include <QString>

// What a load's walk of the category file reached, cut short by an error or not.
struct WalkedCategory {
    // The file's lines as the line buffer counts them.
    qsizetype bufferLines = 0;
    // The names and flags of the records read whole.
    ListedNames names;
    qsizetype recordsRead = 0;
    // False when an error ended the walk.
    bool ended = false;
};

// What a search's walk of the category file found.
struct SearchedCategory {
    // The file's lines as the line buffer counts them.
    qsizetype bufferLines = 0;
    // The names and flags of the records holding the text.
    ListedNames matches;
    // The records the walk went through: all of them, or up to and with the one whose unreadable
    // flag ended it.
    qsizetype recordsWalked = 0;
    // An unreadable flag of the last match ended the walk; its entry is listed, not counted.
    bool cutShort = false;
};

// The item side of the main window without its widgets: the item list, the load and search gauges,
// the count panel and the four description labels. Commands tell it what they did; only here does
// that become entries, gauge values and the count, so every command shows them alike.
class ItemListPresenter : public QObject
{
    Q_OBJECT
public:
    explicit ItemListPresenter(QObject *parent = nullptr);

    const SortedListModel &itemList() const { return m_itemList; }
    // For the view, whose check boxes tick the entries.
    SortedListModel &viewedItemList() { return m_itemList; }
    const Gauge &loadGauge() const { return m_loadGauge; }
    const Gauge &searchGauge() const { return m_searchGauge; }
    const QString &countText() const { return m_countText; }
    const QByteArray &label(int index) const { return m_labels[size_t(index)]; }

    // A load or a search is about to fill the list: no entry, no description.
    void emptied();
    void loaded(WalkedCategory walk);
    void searchStarted();
    void searched(SearchedCategory found);
    // fileLines is the line count of the file as saved.
    void added(const QByteArray &name, bool checked, qsizetype fileLines);
    void changed(const QByteArray &oldName, const QByteArray &newName, bool checked, qsizetype fileLines);
    void removed(const QByteArray &name, qsizetype fileLines);
    // No category is open.
    void cleared();

    void showDescriptions(const std::array<QByteArray, 4> &texts);
    void clearDescriptions();

Q_SIGNALS:
    void countTextChanged();
    void labelsChanged();

private:
    // A file without a line shows a full load gauge and no entries counted.
    void showEmptyFile();
    void setCount(qsizetype entries);
    void setLabel(int index, const QByteArray &text);

    SortedListModel m_itemList{SortedListModel::Encoding::Cp1250, true};
    Gauge m_loadGauge;
    Gauge m_searchGauge;
    QString m_countText;
    std::array<QByteArray, 4> m_labels;
};

QString countPanelText(qsizetype entries);
