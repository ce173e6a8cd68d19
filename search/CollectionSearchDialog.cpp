/*
 * Turns typing into searches, and the search's signals into rows, a gauge and a summary line. A
 * changed text cancels the running search and restarts the pause timer; the timeout, Enter in the
 * box and the window being shown all lead to startSearch(), which empties the list first. Finds
 * pass through takeIn() into the model, while failures gather in m_unreadable until finishSearch()
 * passes them on together. Accepting and rejecting both end in done(), which stops the search and
 * drops the results, so a chosen hit has to be copied before that.
 */
#include "search/CollectionSearchDialog.h"

#include "controls/Cp1250Validator.h"
#include "controls/FlatGauge.h"
#include "controls/FlatListView.h"
#include "controls/FlatLook.h"
#include "controls/Place.h"
#include "core/Ports.h"
#include "core/Session.h"
#include "disk/CategoryPaths.h"
#include "disk/FreedMemory.h"
#include "disk/SystemError.h"
#include "search/CollectionTexts.h"

#include <cerrno>
#include <new>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CollectionSearchDialog::CollectionSearchDialog(QWidget *mainWindow, const Session &session, Ports &ports)
    : FlatDialog(mainWindow, QStringLiteral("Szukaj we wszystkich kategoriach"), {400, 320}),
      m_session(session), m_ports(ports)
{
    setObjectName(QStringLiteral("collectionSearchDialog"));
    QFrame *area = panel();

    auto *boxCaption = place(new QLabel(QStringLiteral("Wpisz szukany tekst"), area),
                             QStringLiteral("searchCaption"), {8, 6, 384, 15});
    m_box = place(new QLineEdit(area), QStringLiteral("searchBox"), {8, 23, 384, 21});
    // Neither the box nor the list takes a name from the label above it.
    m_box->setAccessibleName(boxCaption->text());
    m_box->setValidator(new Cp1250Validator(m_box));
    // The filter sees the box's keys before the box does, which is how eventFilter() can take the
    // arrow down.
    m_box->installEventFilter(this);

    auto *caption =
        place(new QLabel(QStringLiteral("Wyniki"), area), QStringLiteral("resultCaption"), {8, 50, 384, 15});
    m_list = place(new FlatListView(area), QStringLiteral("resultList"), {8, 67, 384, 182});
    m_list->setModel(&m_results);
    m_list->setAccessibleName(caption->text());

    m_gaugeView = place(new FlatGauge(area), QStringLiteral("searchGauge"), {8, 249, 384, 9});
    m_gauge.showOn(m_gaugeView);
    m_gaugeView->hide();
    m_summary = place(new QLabel(area), QStringLiteral("resultSummary"), {8, 257, 384, 17});
    FlatLook::showAsReadout(m_summary);
    m_summary->setAlignment(Qt::AlignCenter);
    m_summary->setTextFormat(Qt::PlainText);

    auto *close = place(new QPushButton(QStringLiteral("Zamknij"), area), QStringLiteral("closeButton"),
                        {311, 280, 81, 17});
    m_close = close;
    // No default button: Enter belongs to the box and the list.
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(m_box, m_list);
    setTabOrder(m_list, close);
    // Long category and item names want room; the window keeps its size from one opening to the next.
    allowResizing();

    m_typingPause.setObjectName(QStringLiteral("typingPause"));
    m_typingPause.setSingleShot(true);
    m_typingPause.setInterval(TypingPause);
    connect(&m_typingPause, &QTimer::timeout, this, &CollectionSearchDialog::startSearch);
    connect(m_box, &QLineEdit::textChanged, this, &CollectionSearchDialog::textChanged);
    connect(m_box, &QLineEdit::returnPressed, this, &CollectionSearchDialog::startSearch);

    connect(&m_search, &CollectionSearch::found, this, &CollectionSearchDialog::takeIn);
    connect(&m_search, &CollectionSearch::progressed, this, &CollectionSearchDialog::showProgress);
    // Within one report the search emits found before progressed, so the summary already counts
    // the items just taken in.
    connect(&m_search, &CollectionSearch::progressed, this, &CollectionSearchDialog::showSummary);
    connect(&m_search, &CollectionSearch::unreadable, this, &CollectionSearchDialog::noteUnreadable);
    connect(&m_search, &CollectionSearch::finished, this, &CollectionSearchDialog::finishSearch);
    connect(m_list, &QAbstractItemView::activated, this, &CollectionSearchDialog::chooseResult);
}

std::optional<CollectionHit> CollectionSearchDialog::choose()
{
    // Without the reset, closing the window with no choice would return the result chosen last
    // time.
    m_chosen.reset();
    exec();
    return m_chosen;
}

void CollectionSearchDialog::showEvent(QShowEvent *event)
{
    FlatDialog::showEvent(event);
    // Categories told about during the last opening may be told about again in this one.
    m_reported.clear();
    m_box->setFocus();
    // The kept text is selected, so typing replaces it.
    m_box->selectAll();
    // The collection may have changed since the window was last open.
    startSearch();
}

void CollectionSearchDialog::done(int result)
{
    // A timeout still pending would start a search behind the closed window. The timer and the
    // search are stopped before the results are cleared, so nothing refills them.
    m_typingPause.stop();
    m_search.cancel();
    m_gaugeView->hide();
    // The window searches afresh when it opens again, so what it found goes back now.
    m_results.clear();
    // Comes after the clear, since only then is the memory of the results free to hand back.
    returnFreedMemory();
    FlatDialog::done(result);
}

void CollectionSearchDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        reject();
        return;
    }
    FlatDialog::keyPressEvent(event);
}

void CollectionSearchDialog::resizeEvent(QResizeEvent *event)
{
    FlatDialog::resizeEvent(event);
    // What the first size gives more goes to the width of every row and to the height of the list.
    const int width = panel()->width() - 16;
    // The gauge starts at this height, the summary 8 below it and the button 31 below it. For a
    // panel of 400 by 301 the sums give the constructor's places: width 384, gauge at 249, list
    // height 249 - 67 = 182, summary at 257, button at 311, 280. Change the numbers in both places
    // together.
    const int below = panel()->height() - 52;
    m_box->resize(width, m_box->height());
    m_list->resize(width, below - m_list->y());
    m_gaugeView->setGeometry(8, below, width, m_gaugeView->height());
    m_summary->setGeometry(8, below + 8, width, m_summary->height());
    m_close->move(panel()->width() - 89, below + 31);
}

bool CollectionSearchDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The arrow down goes from the box to the results, as in the search boxes of other programs.
    if (watched == m_box && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down && m_results.count() > 0) {
        m_list->setFocus(Qt::TabFocusReason);
        // A row that is already current stays so; the first one is taken only when there is none.
        if (!m_list->currentIndex().isValid())
            m_list->setCurrentIndex(m_results.index(0));
        // The key is used up here; with no results it goes on to the box as usual.
        return true;
    }
    return FlatDialog::eventFilter(watched, event);
}

void CollectionSearchDialog::textChanged()
{
    // The search stops at the first change, not at the timeout, but its rows stay in the list
    // until startSearch() clears them.
    m_search.cancel();
    // Starting a running timer begins its interval anew: three keys 100 ms apart lead to one
    // search, 250 ms after the last.
    m_typingPause.start();
}

void CollectionSearchDialog::startSearch()
{
    // Enter can come during the pause, and the timeout would then search the same text a second
    // time.
    m_typingPause.stop();
    // Reports arrive as queued calls on this thread, so none can slip in between this clear and
    // start(), which makes those of the old search stale.
    m_results.clear();
    m_unreadable.clear();
    const QString text = m_box->text();
    // An empty box ends with an empty list, no gauge and a blank summary.
    if (text.isEmpty()) {
        m_search.cancel();
        m_gaugeView->hide();
        showSummary();
        return;
    }
    // The search gets its own copy of the names, so its thread never reads the session.
    std::vector<QByteArray> files;
    files.reserve(size_t(m_session.categoryList().count()));
    for (qsizetype row = 0; row < m_session.categoryList().count(); ++row)
        files.push_back(m_session.categoryList().text(row));
    m_gauge.setMaximum(int(files.size()));
    m_gauge.setProgress(0);
    m_gaugeView->show();
    m_search.start(CategoryPaths::directory(m_session.startDir()), files, text, CollectionResults::Capacity);
    // Has to follow start(), which makes isRunning() true; the line then says that the search is
    // on.
    showSummary();
}

void CollectionSearchDialog::takeIn(const CategoryFinds &finds)
{
    try {
        m_results.append(finds);
    } catch (const std::bad_alloc &) {
        // Gives the same error text the search uses when memory runs out. The category's items are
        // then missing from the totals too.
        noteUnreadable(finds.categoryFile, systemErrorText(ENOMEM));
    }
}

void CollectionSearchDialog::showProgress(int searched, int categories)
{
    m_gauge.setMaximum(categories);
    m_gauge.setProgress(searched);
}

void CollectionSearchDialog::noteUnreadable(const QByteArray &categoryFile, const QString &error)
{
    if (!m_reported.contains(categoryFile))
        m_unreadable.emplace_back(categoryFile, error);
}

void CollectionSearchDialog::finishSearch()
{
    m_gaugeView->hide();
    // The last progressed signal came while isRunning() was still true. Only now can a search
    // without finds change from "Szukanie…" to saying that nothing was found.
    showSummary();
    if (m_unreadable.empty())
        return;
    for (const auto &category : m_unreadable)
        m_reported.insert(category.first);
    // The exchange empties m_unreadable before the report goes out, so these entries are not
    // carried into another one.
    const QString report = CollectionTexts::unreadable(std::exchange(m_unreadable, {}));
    m_ports.reportError(report);
}

void CollectionSearchDialog::showSummary()
{
    QString text;
    // Once something is found, the running totals are shown even though the search goes on.
    if (m_search.isRunning() && m_results.count() == 0)
        text = CollectionTexts::searching();
    else if (!m_box->text().isEmpty())
        text = CollectionTexts::found(m_results.count(), m_results.categories());
    m_summary->setText(text);
}

void CollectionSearchDialog::chooseResult(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // Copied by value, because accept() leads to done(), which clears the model the hit lives in.
    m_chosen = m_results.hit(index.row());
    accept();
}
