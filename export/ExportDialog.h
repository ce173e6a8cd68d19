#pragma once

#include "controls/FlatDialog.h"
#include "export/FormattedExport.h"

#include <QHash>

#include <array>

class Ports;
class QCheckBox;
class QLineEdit;
class Session;

// The formatted export dialog. It lives as long as the program, and showing it resets nothing, so
// the options stay as the person left them until the program ends.
class ExportDialog : public FlatDialog
{
    Q_OBJECT
public:
    ExportDialog(QWidget *mainWindow, const Session &session, Ports &ports);

    // Opens the dialog modally when there is a category to export.
    void start();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One description's line: whether it is written, and the texts written before and after it.
    struct DescriptionRow {
        QCheckBox *chosen = nullptr;
        QLineEdit *left = nullptr;
        QLineEdit *right = nullptr;
    };

    void buildCheckStateGroup(QWidget *options);
    void buildDescriptionsGroup(QWidget *options);
    void mirrorNeighbouringSeparators();
    // The check box enables exactly the edits it governs, now and whenever it is toggled.
    void governEdits(QCheckBox *box, std::initializer_list<QLineEdit *> edits);
    ExportOptions chosenOptions() const;
    void exportToFile();

    const Session &m_session;
    Ports &m_ports;
    QCheckBox *m_numbering = nullptr;
    QCheckBox *m_checkState = nullptr;
    QLineEdit *m_checkSeparator = nullptr;
    QLineEdit *m_checkedText = nullptr;
    QLineEdit *m_uncheckedText = nullptr;
    std::array<DescriptionRow, 4> m_descriptions{};
    // The separator between two descriptions shows in two edits, each the other's partner here.
    QHash<const QObject *, QLineEdit *> m_separatorPartners;
};
