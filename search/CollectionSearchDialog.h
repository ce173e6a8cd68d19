#pragma once

#include "controls/FlatDialog.h"
#include "core/Gauge.h"
#include "search/CollectionResults.h"
#include "search/CollectionSearch.h"

#include <optional>
#include <QSet>
#include <QTimer>
#include <utility>
#include <vector>

class FlatGauge;
class FlatListView;
class Ports;
class QLabel;
class QLineEdit;
class Session;

// The window that searches every category at once: a search box, the items found ("Wyniki", the
// first 10,000 of them), how many were found in how many categories, and a gauge while the search
// runs. The search starts a moment after the person stops typing, and every change of the text stops
// the search under way. Choosing a result, by Enter or a double click, closes the window with it and
// lets go of the rest.
class CollectionSearchDialog : public FlatDialog
{
    Q_OBJECT
public:
    // How long typing has to pause before the search starts, in milliseconds.
    static constexpr int TypingPause = 250;

    CollectionSearchDialog(QWidget *mainWindow, const Session &session, Ports &ports);

    // Shows the window modally, its text kept from last time; the result the person chose, or
    // nothing when they closed the window.
    std::optional<CollectionHit> choose();

    QLineEdit *searchBox() const { return m_box; }
    FlatListView *resultList() const { return m_list; }
    const CollectionResults &results() const { return m_results; }

public Q_SLOTS:
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void textChanged();
    void startSearch();
    // Keeps what the search found; a category whose items find no room is told like an
    // unreadable one.
    void takeIn(const CategoryFinds &finds);
    void showProgress(int searched, int categories);
    void noteUnreadable(const QByteArray &categoryFile, const QString &error);
    void finishSearch();
    void showSummary();
    void chooseResult(const QModelIndex &index);

    const Session &m_session;
    Ports &m_ports;
    CollectionSearch m_search;
    CollectionResults m_results;
    Gauge m_gauge;
    QTimer m_typingPause{this};
    QLineEdit *m_box = nullptr;
    FlatListView *m_list = nullptr;
    FlatGauge *m_gaugeView = nullptr;
    QLabel *m_summary = nullptr;
    QWidget *m_close = nullptr;
    std::optional<CollectionHit> m_chosen;
    // Each unreadable category is reported once while the window is open, however often it is
    // searched again; those the search under way met wait for its end, to be told in one box.
    QSet<QByteArray> m_reported;
    std::vector<std::pair<QByteArray, QString>> m_unreadable;
};
