#pragma once

#include "categories/CategoryNameDialog.h"
#include "categories/ImportJob.h"

#include <QTimer>

class FlatGauge;
class Ports;
class Session;

// The import dialog: the name to import under, and the gauge of the running import.
class ImportDialog : public CategoryNameDialog
{
    Q_OBJECT
public:
    ImportDialog(QWidget *mainWindow, Session &session, Ports &ports);

    // Asks for the file to import first; the dialog then opens with the name typed last time, or,
    // when the person gave up choosing, closes itself just after it appears.
    void start();

public Q_SLOTS:
    // Refused while an import runs, so it cannot be left half done.
    void reject() override;

private:
    void startImport();
    void takeStep();
    void setImporting(bool importing);

    Ports &m_ports;
    ImportJob m_job;
    FlatGauge *m_gauge = nullptr;
    QString m_source;
    QTimer m_closeTimer;
    QTimer m_stepTimer;
};
