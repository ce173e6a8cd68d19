#pragma once

#include "lists/SortedListModel.h"

#include <optional>
#include <QByteArray>
#include <QObject>
#include <QString>

// What lasts from one command to the next: where the categories are, which one is open and which
// of its items is chosen. The category list lives here too: it is what the start directory holds,
// read and refilled by the same commands that choose, rename and delete the current category.
class Session : public QObject
{
    Q_OBJECT
public:
    explicit Session(const QByteArray &startDirectory, QObject *parent = nullptr);

    // The directory whose Kat/ holds the categories, as bytes: its path need not be UTF-8.
    const QByteArray &startDir() const { return m_startDir; }

    // The chosen category's file in the category directory, named exactly as on disk, so a
    // command never falls through to another file whose name differs only in letter case. Empty
    // when no category is chosen.
    const QByteArray &categoryFile() const { return m_categoryFile; }
    void setCategoryFile(const QByteArray &file) { m_categoryFile = file; }
    // No category is chosen any more, and so no item either.
    void clearCategory();
    // The chosen category's name as the category list shows it.
    QString currentCategory() const;
    // The chosen category's file; each call looks the category directory up again, so a command
    // asks once and passes the path on.
    QByteArray categoryPath() const;
    // The path of a category file named exactly as on disk, looked up the same way.
    QByteArray pathOfFile(const QByteArray &categoryFile) const;
    // The same when the file is there and a regular file (directly or through links).
    std::optional<QByteArray> existingCategoryPath() const;

    // The chosen item's name, as stored.
    const QByteArray &currentItem() const { return m_currentItem; }
    void setCurrentItem(const QByteArray &name) { m_currentItem = name; }
    // No item is current any more; the item list then shows no entry selected either.
    void clearCurrentItem();

    SortedListModel &categoryList() { return m_categoryList; }
    const SortedListModel &categoryList() const { return m_categoryList; }

Q_SIGNALS:
    void currentItemCleared();

private:
    QByteArray m_startDir;
    QByteArray m_categoryFile;
    QByteArray m_currentItem;
    SortedListModel m_categoryList{SortedListModel::Encoding::CategoryFile, false};
};
