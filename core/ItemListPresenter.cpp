#include "core/ItemListPresenter.h"

#include <limits>

namespace
{

int gaugeValue(qsizetype n)
{
    return int(qMin<qsizetype>(n, std::numeric_limits<int>::max()));
}

} // namespace

QString countPanelText(qsizetype entries)
{
    return QStringLiteral("Liczba pozycji na liście: %1").arg(entries);
}

ItemListPresenter::ItemListPresenter(QObject *parent) : QObject(parent), m_countText(countPanelText(0)) {}

void ItemListPresenter::emptied()
{
    m_itemList.clear();
    clearDescriptions();
}

void ItemListPresenter::loaded(WalkedCategory walk)
{
    if (walk.bufferLines == 0) {
        showEmptyFile();
        return;
    }
    m_loadGauge.setMaximum(gaugeValue(walk.bufferLines / 3));
    m_itemList.assign(std::move(walk.names));
    // The gauge and the count show the last record read whole; an empty first line shows none.
    if (walk.recordsRead > 0) {
        m_loadGauge.setProgress(gaugeValue(walk.recordsRead + 1));
        setCount(walk.recordsRead);
    } else if (walk.ended) {
        setCount(0);
    }
}

void ItemListPresenter::searchStarted()
{
    m_searchGauge.setProgress(0);
    emptied();
}

void ItemListPresenter::searched(SearchedCategory found)
{
    if (found.bufferLines == 0) {
        // An empty file shows a full bar.
        m_searchGauge.setMaximum(1);
        m_searchGauge.setProgress(1);
    } else {
        m_searchGauge.setMaximum(gaugeValue(found.bufferLines / 3));
    }
    // The gauge and the count end where a walk through every record would leave them.
    if (found.recordsWalked > 0)
        m_searchGauge.setProgress(gaugeValue(found.recordsWalked));
    setCount(found.matches.count() - (found.cutShort ? 1 : 0));
    m_itemList.assign(std::move(found.matches));
}

void ItemListPresenter::added(const QByteArray &name, bool checked, qsizetype fileLines)
{
    // As a load of the file would show the new record.
    clearDescriptions();
    m_loadGauge.setMaximum(gaugeValue(fileLines / 3));
    m_itemList.insertSorted(name);
    for (qsizetype row = m_itemList.indexOf(name); row >= 0; row = m_itemList.indexOf(name, row + 1))
        m_itemList.setChecked(row, checked);
    m_loadGauge.setProgress(gaugeValue(m_itemList.count() + 1));
    setCount(m_itemList.count());
}

void ItemListPresenter::changed(const QByteArray &oldName, const QByteArray &newName, bool checked,
                                qsizetype fileLines)
{
    m_loadGauge.setMaximum(gaugeValue(fileLines / 3));
    const qsizetype renamed = m_itemList.indexOf(oldName);
    if (renamed >= 0)
        m_itemList.renameAt(renamed, newName);
    // The first entry of the new name, which with a name already shown can be another item's.
    const qsizetype marked = m_itemList.indexOf(newName);
    if (marked >= 0)
        m_itemList.setChecked(marked, checked);
    m_loadGauge.setProgress(gaugeValue(m_itemList.count() + 1));
    setCount(m_itemList.count());
    clearDescriptions();
    if (renamed >= 0)
        m_itemList.moveIntoPlace(renamed);
}

void ItemListPresenter::removed(const QByteArray &name, qsizetype fileLines)
{
    const qsizetype row = m_itemList.indexOf(name);
    if (row >= 0)
        m_itemList.removeAt(row);
    if (fileLines == 0) {
        showEmptyFile();
    } else {
        // The progress is left alone: the gauge lowers it where the new maximum is smaller.
        m_loadGauge.setMaximum(gaugeValue(fileLines / 3));
        setCount(m_itemList.count());
    }
    clearDescriptions();
}

void ItemListPresenter::cleared()
{
    emptied();
    setCount(0);
}

void ItemListPresenter::showEmptyFile()
{
    m_loadGauge.setMaximum(1);
    m_loadGauge.setProgress(gaugeValue(m_itemList.count() + 1));
    setCount(0);
}

void ItemListPresenter::showDescriptions(const std::array<QByteArray, 4> &texts)
{
    for (int i = 0; i < 4; ++i)
        setLabel(i, texts[size_t(i)]);
}

void ItemListPresenter::clearDescriptions()
{
    showDescriptions({});
}

void ItemListPresenter::setCount(qsizetype entries)
{
    const QString text = countPanelText(entries);
    if (text == m_countText)
        return;
    m_countText = text;
    Q_EMIT countTextChanged();
}

void ItemListPresenter::setLabel(int index, const QByteArray &text)
{
    if (m_labels[size_t(index)] == text)
        return;
    m_labels[size_t(index)] = text;
    Q_EMIT labelsChanged();
}
