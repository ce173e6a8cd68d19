#pragma once

#include "controls/FlatDialog.h"
#include "items/ItemFields.h"

#include <array>

class QCheckBox;
class QPushButton;
class StoredTextEdit;

// The layout the add and change dialogs share: the group "Pozycja" with the name and the check
// box, the group "Opis pozycji" with the four descriptions, the dialog's own command button at
// the bottom left and "Anuluj", which closes it, at the bottom right.
class ItemDialog : public FlatDialog
{
    Q_OBJECT
public:
    ItemDialog(QWidget *mainWindow, const QString &caption, QSize clientSize, const QString &commandCaption);

    ItemFields fields() const;
    void showFields(const ItemFields &fields);
    void clearFields();

protected:
    QPushButton *commandButton() const { return m_command; }
    void showEvent(QShowEvent *event) override;

private:
    void buildItemGroup();
    void buildDescriptionGroup();
    void buildButtons(const QString &commandCaption);

    StoredTextEdit *m_name = nullptr;
    QCheckBox *m_checked = nullptr;
    std::array<StoredTextEdit *, 4> m_descriptions{};
    QPushButton *m_command = nullptr;
    QPushButton *m_cancel = nullptr;
};
