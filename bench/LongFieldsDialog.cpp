/*
 * Measures how long the change dialog takes to paint, what it costs while idle and how fast it
 * takes one key. report opens a fresh dialog for each run, and FirstPaint, watching it from inside
 * its own event loop, drives the rest: first paint, idle wait, keystroke, then reject, which
 * closes the dialog. The results travel through one Figures object, filled by FirstPaint and
 * checked once the dialog has closed.
 */
#include "bench/LongFieldsDialog.h"

#include "bench/BenchPorts.h"
#include "bench/Floors.h"
#include "bench/Measure.h"
#include "bench/ResultLine.h"
#include "core/ItemListPresenter.h"
#include "core/Session.h"
#include "items/ChangeItemDialog.h"

#include <cstdio>
#include <cstdlib>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>

namespace
{

constexpr int IdleMs = 2000;

// Zero stands for a step that did not happen. openPaintAndIdle relies on that for the paint and
// the keystroke; the idle time is not checked.
struct Figures {
    double paintedMs = 0;
    double idleCpuMs = 0;
    double keystrokeMs = 0;
};

void press(QWidget *widget, Qt::Key key)
{
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

// Sees the dialog's first paint. Paint events come while the whole window is painted at once, so
// a call queued from the first one runs once the window is painted.
class FirstPaint : public QObject
{
public:
    FirstPaint(QDialog &dialog, const QElapsedTimer &clock, Figures &figures)
        : m_dialog(dialog), m_clock(clock), m_figures(figures)
    {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the first paint of the dialog itself counts; those of its child widgets and later
        // repaints pass by. The event is never swallowed, so the dialog behaves as usual.
        if (watched == &m_dialog && event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QMetaObject::invokeMethod(this, &FirstPaint::painted, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void painted()
    {
        m_figures.paintedMs = double(m_clock.nsecsElapsed()) / 1e6;
        const double cpuBefore = Measure::cpuMs();
        QTimer::singleShot(IdleMs, &m_dialog, [this, cpuBefore] {
            m_figures.idleCpuMs = Measure::cpuMs() - cpuBefore;
            deleteFirstCharacter();
            m_dialog.reject();
        });
    }

    void deleteFirstCharacter()
    {
        QWidget *field = m_dialog.focusWidget();
        if (!field)
            return;
        // Sent before the timing starts: it puts the cursor in front of the first character, so
        // Delete has something to remove wherever the cursor stood.
        press(field, Qt::Key_Home);
        m_figures.keystrokeMs = Measure::timeMs([field] {
            press(field, Qt::Key_Delete);
            // Paints at once rather than through the event loop, so the painting falls inside the
            // measured time.
            field->repaint();
        });
    }

    QDialog &m_dialog;
    const QElapsedTimer &m_clock;
    Figures &m_figures;
    bool m_seen = false;
};

Figures openPaintAndIdle(const QString &op, QWidget *mainWindow, Session &session,
                         ItemListPresenter &presenter, BenchPorts &ports)
{
    ChangeItemDialog dialog(mainWindow, session, presenter, ports);
    Figures figures;
    QElapsedTimer clock;
    // Built after the dialog, clock and figures it refers to, and before start(), so that it
    // cannot miss the first paint.
    FirstPaint watch(dialog, clock, figures);
    clock.start();
    // Has to run the dialog until reject() closes it, since the figures are read on the next line.
    dialog.start();
    if (figures.paintedMs <= 0 || figures.keystrokeMs <= 0 || !ports.takeReport().isEmpty()) {
        std::fprintf(stderr, "kwib-bench: %s: the dialog did not open, paint and take a key\n",
                     qPrintable(op));
        std::exit(1);
    }
    return figures;
}

} // namespace

namespace LongFieldsDialog
{

void report(const QString &op, QWidget *mainWindow, Session &session, ItemListPresenter &presenter,
            BenchPorts &ports, const QString &path, int runs)
{
    std::vector<double> painted;
    std::vector<double> idle;
    std::vector<double> keystroke;
    std::vector<double> floor;
    // Runs one time more than asked, because the first pass is thrown away: runs = 5 opens six
    // dialogs and keeps five figures. At least one run is needed for the medians.
    for (int r = 0; r <= runs; ++r) {
        const Figures figures = openPaintAndIdle(op, mainWindow, session, presenter, ports);
        const double floorMs = Measure::timeMs([&] { Floors::read(path); });
        if (r == 0)
            continue; // the warm-up
        painted.push_back(figures.paintedMs);
        idle.push_back(figures.idleCpuMs);
        keystroke.push_back(figures.keystrokeMs);
        floor.push_back(floorMs);
    }
    printResultLine(op, 1, Measure::median(painted), Measure::median(floor), Measure::peakRssSinceExecMb(),
                    {{"idle_cpu_ms", Measure::median(idle)}, {"keystroke_ms", Measure::median(keystroke)}});
}

} // namespace LongFieldsDialog
