#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <vector>

// A list that keeps its entries in the order of Collation, equal entries after their equals, as
// the category list, the item list (with check boxes) and the export's line list need. Entries are
// bytes; only what is shown is decoded, and a view shows at most the bounded text of ShownText.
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

    qsizetype count() const { return qsizetype(m_entries.size()); }
    const QByteArray &text(qsizetype row) const { return m_entries[size_t(row)].text; }
    // The entry's whole text, decoded; the view shows a bounded part of it.
    QString displayText(qsizetype row) const;
    // Texts lie scattered on the heap, so a walk down a big list waits on memory at every row
    // unless it fetches a text into the cache some rows before it reads it.
    void prefetch(qsizetype row) const
    {
        if (row < count())
            __builtin_prefetch(text(row).constData());
    }
    bool isChecked(qsizetype row) const { return m_entries[size_t(row)].checked; }
    // The first row holding exactly these bytes at or after from, or -1.
    qsizetype indexOf(QByteArrayView text, qsizetype from = 0) const;

    void clear();
    // Replaces every entry at once, sorted stably.
    void assign(std::vector<Entry> entries);
    // Puts the entry after every entry that sorts before or equal to it; returns its row.
    qsizetype insertSorted(const QByteArray &text, bool checked = false);
    void setChecked(qsizetype row, bool checked);
    void removeAt(qsizetype row);
    // Changes an entry's text where it stands; resort() puts it in its place later.
    void renameAt(qsizetype row, const QByteArray &text);
    // Sorts again, stably; check marks stay with their entries.
    void resort();
    // Where only the entry at row changed since the list was in order, puts it where resort() would,
    // at a fraction of the cost.
    void moveIntoPlace(qsizetype row);

private:
    QString decode(const QByteArray &text) const;

    Encoding m_encoding;
    bool m_checkable;
    std::vector<Entry> m_entries;
};
