#pragma once

#include "app/Gauge.h"
#include "storage/LineBuffer.h"
#include "storage/SortedListModel.h"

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
    explicit MainState(const QString &startDir, QObject *parent = nullptr);

    QString StartDir;
    QString CurrentCategory;
    QByteArray CurrentItem;
    QByteArray LineText;
    QByteArray LinePart1;
    QByteArray LinePart2;
    quint8 SearchHit = 0;

    // The editing buffer of the item commands.
    LineBuffer secondBuffer;

    SortedListModel categoryList{SortedListModel::Encoding::Utf8, false};
    SortedListModel itemList{SortedListModel::Encoding::Cp1250, true};
    Gauge loadGauge;
    Gauge searchGauge;

    // Splits LineText at its last item marker into LinePart1 and LinePart2.
    void Odczyt();

    // No item is current any more; the item list then shows no entry selected either.
    void clearCurrentItem();

    QString categoryPath() const;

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
