#pragma once

#include "lists/PackedTexts.h"

#include <functional>
#include <QAbstractListModel>
#include <QByteArray>
#include <vector>

class ListedNames;

// A list that keeps its entries in the order of Collation, equal entries after their equals, as
// the category list, the item list (with check boxes) and the export's line list need. Entries are
// bytes, kept end to end in one block with eight bytes per entry beside it; only what is shown is
// decoded, and a view shows at most the bounded text of ShownText.
class SortedListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    // Item texts in Windows-1250, or category file names shown as the names of their categories.
    enum class Encoding { Cp1250, CategoryFile };
    struct Entry {
        QByteArray text;
        bool checked = false;
    };

    SortedListModel(Encoding encoding, bool checkable, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    qsizetype count() const { return qsizetype(m_rows.size()); }
    QByteArray text(qsizetype row) const { return textView(row).toByteArray(); }
    // The same without a copy, valid until the list changes.
    QByteArrayView textView(qsizetype row) const { return m_texts.text(m_rows[size_t(row)]); }
    // The entry's whole text, decoded; the view shows a bounded part of it.
    QString displayText(qsizetype row) const;
    void prefetch(qsizetype row) const
    {
        if (row < count())
            m_texts.prefetch(m_rows[size_t(row)]);
    }
    bool isChecked(qsizetype row) const { return m_rows[size_t(row)].mark; }
    // What a screen reader hears besides an entry's text; describe(row) runs only when it asks.
    void setAccessibleDescriber(std::function<QString(qsizetype row)> describe);
    // The first row holding exactly these bytes at or after from, or -1.
    qsizetype indexOf(QByteArrayView text, qsizetype from = 0) const;

    void clear();
    // Replaces every entry at once, sorted stably.
    void assign(std::vector<Entry> entries);
    // Replaces every entry with the names a walk listed, sorted stably. Every entry then shows the
    // flag of the last record of its name, as ticking each equal entry after every record would;
    // an entry whose own flag could not be read stays unticked.
    void assign(ListedNames names);
    // Puts the entry after every entry that sorts before or equal to it; returns its row.
    qsizetype insertSorted(const QByteArray &text, bool checked = false);
    void setChecked(qsizetype row, bool checked);
    void removeAt(qsizetype row);
    // Changes an entry's text where it stands; moveIntoPlace() puts it in its place later.
    void renameAt(qsizetype row, const QByteArray &text);
    // Where only the entry at row changed since the list was in order, puts it where a stable sort of
    // the whole list would, at a fraction of the cost; check marks stay with their entries.
    void moveIntoPlace(qsizetype row);

private:
    using Ref = PackedTexts::Ref;
    // Rows start to end - 1.
    struct Run {
        qsizetype start;
        qsizetype end;
    };

    QString decode(QByteArrayView text) const;
    void decodeInto(QByteArrayView text, QString &decoded) const;
    // Sorts the rows stably; returns the runs of two or more rows whose texts sort equal.
    std::vector<Run> sortRows();
    void giveEqualNamesTheLastFlag(const std::vector<Run> &equalRuns, qsizetype unflaggedRow);

    Encoding m_encoding;
    bool m_checkable;
    std::function<QString(qsizetype)> m_describe;
    PackedTexts m_texts;
    std::vector<Ref> m_rows;
};
