#pragma once

#include "controls/FlatDialog.h"
#include "export/FormattedExport.h"

#include <array>

class MainState;
class Ports;
class QCheckBox;
class QLineEdit;

// The formatted export dialog. It lives as long as the program, and showing it resets nothing, so
// the options stay as the person left them until the program ends.
class ExportDialog : public FlatDialog
{
    Q_OBJECT
public:
    ExportDialog(QWidget *mainWindow, MainState &state, Ports &ports);

    // Opens the dialog modally when there is a category to export.
    void start();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildCheckStateGroup(QWidget *options);
    void buildDescriptionGroup(QWidget *options);
    void addEdit(QWidget *parent, int number, const QString &text, const QRect &geometry);
    QCheckBox *addCheckBox(QWidget *parent, int number, const QString &caption, bool checked,
                           const QRect &geometry);
    // The check box enables exactly the edits it governs, now and whenever it is toggled.
    void governEdits(QCheckBox *box, std::initializer_list<int> edits);
    ExportOptions chosenOptions() const;
    void Button1Click();

    MainState &m_state;
    Ports &m_ports;
    // Edit1 to Edit11 and CheckBox1 to CheckBox6, by their numbers less one.
    std::array<QLineEdit *, 11> m_edits{};
    std::array<QCheckBox *, 6> m_checkBoxes{};
};
