/*
 * Leads an import from choosing the file to the final outcome. The command button starts the job,
 * and from then on a single-shot timer calls takeStep, which advances the job and sets the timer
 * again until an outcome arrives. While the job runs, the name box and both buttons are disabled
 * and reject() does nothing.
 */
#include "categories/ImportDialog.h"

#include "categories/ImportSource.h"
#include "controls/FlatGauge.h"
#include "controls/FlatLook.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

ImportDialog::ImportDialog(QWidget *mainWindow, Session &session, Ports &ports)
    : CategoryNameDialog(mainWindow, QStringLiteral("Importuj kategorie"), {230, 113},
                         QStringLiteral("Importuj")),
      m_ports(ports), m_job(session, ports)
{
    setObjectName(QStringLiteral("importDialog"));

    m_gauge = new FlatGauge(panel());
    m_job.gauge().showOn(m_gauge);
    m_gauge->setObjectName(QStringLiteral("importGauge"));
    m_gauge->setBackground(FlatLook::importGaugeColor);
    m_gauge->setGeometry(1, panel()->height() - 9, panel()->width() - 2, 8);

    m_closeTimer.setSingleShot(true);
    m_closeTimer.setInterval(10);
    connect(&m_closeTimer, &QTimer::timeout, this, &ImportDialog::reject);

    // Single-shot, so the next step is not timed until the current one has returned, however long
    // the copy or a message takes.
    m_stepTimer.setSingleShot(true);
    connect(&m_stepTimer, &QTimer::timeout, this, &ImportDialog::takeStep);

    connect(commandButton(), &QPushButton::clicked, this, &ImportDialog::startImport);
}

void ImportDialog::start()
{
    m_source = chooseImportSource(m_ports);
    // exec() blocks until the dialog closes, so the timer has to be started before it; it then
    // fires in the dialog's own event loop.
    if (m_source.isEmpty())
        m_closeTimer.start();
    exec();
}

void ImportDialog::reject()
{
    if (!m_job.running())
        CategoryNameDialog::reject();
}

void ImportDialog::startImport()
{
    if (!m_job.start(m_source, nameBox()->text()))
        return;
    setImporting(true);
    m_stepTimer.start(m_job.nextPause());
}

void ImportDialog::takeStep()
{
    const std::optional<DialogOutcome> outcome = m_job.advance();
    if (!outcome) {
        m_stepTimer.start(m_job.nextPause());
        return;
    }
    // Done for both outcomes: after StayOpen the person can try again, and after Close the next
    // opening finds the controls enabled.
    setImporting(false);
    if (*outcome == DialogOutcome::Close)
        accept();
}

void ImportDialog::setImporting(bool importing)
{
    for (QWidget *control : std::initializer_list<QWidget *>{nameBox(), commandButton(), cancelButton()})
        control->setEnabled(!importing);
    // The name box lost the keyboard focus when it was disabled.
    if (!importing)
        nameBox()->setFocus();
}
