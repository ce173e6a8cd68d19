/*
 * Joins the main window's signals and actions to the dialogs and command functions. The
 * constructor makes the connections in three groups, and from then on control runs from a signal
 * of Form1 into a dialog's start() or a function that gets Form1's state and ports.
 */
#include "app/Forms.h"

#include "browse/ItemDetails.h"
#include "categories/CategoryCommands.h"
#include "export/ExportNames.h"
#include "items/DeleteItem.h"
#include "search/LowerCase.h"
#include "search/Search.h"

#include <QAction>
#include <QLineEdit>

Forms::Forms()
{
    // The member initializers have built the eight windows by now, so the connections can name any
    // of them.
    connectBrowsing();
    connectSearch();
    connectCommands();
}

void Forms::connectBrowsing()
{
    // The lambdas here and below capture what these references refer to, not the local names, so
    // they stay valid after the method returns, as long as Form1 lives.
    MainState &state = Form1.state();
    Ports &ports = Form1.ports();
    QObject::connect(&Form1, &TForm1::categoryChosen, &Form5, &TForm5::start);
    QObject::connect(&Form1, &TForm1::itemChosen, &Form1,
                     [&state, &ports](int row) { showItemDetails(state, ports, row); });
    QObject::connect(&Form1, &TForm1::itemNameCopyRequested, &Form1,
                     [&state, &ports] { copyCurrentItem(state, ports); });
    QObject::connect(&Form1, &TForm1::descriptionCopyRequested, &Form1,
                     [&state, &ports](int index) { copyLabel(state, ports, index); });
}

void Forms::connectSearch()
{
    MainState &state = Form1.state();
    Ports &ports = Form1.ports();
    QLineEdit *box = Form1.searchBox();
    QObject::connect(&Form1, &TForm1::searchClicked, &Form1, [&state, &ports, box] {
        QString text = box->text();
        // The box shows the lowered text before the search runs, under any message it shows too.
        box->setText(LowerCase::lowered(text));
        // The search gets the text taken before the box was changed, not the box's new content.
        searchIgnoringCase(state, ports, text);
    });
    // Enter leaves the box as typed, unlike the button above.
    QObject::connect(&Form1, &TForm1::searchEnterPressed, &Form1,
                     [&state, &ports, box] { searchMatchingCase(state, ports, box->text()); });
}

void Forms::connectCommands()
{
    MainState &state = Form1.state();
    Ports &ports = Form1.ports();
    // Form1 is the context object, so a connection ends with it.
    const auto on = [this](TForm1::Command command, auto &&run) {
        QObject::connect(Form1.action(command), &QAction::triggered, &Form1, run);
    };
    on(TForm1::Command::AddItem, [this] { Form3.start(); });
    on(TForm1::Command::ChangeItem, [this] { Form4.start(); });
    on(TForm1::Command::DeleteItem, [&state, &ports] { deleteItem(state, ports); });
    on(TForm1::Command::ExportNames, [&state, &ports] { exportItemNames(state, ports); });
    on(TForm1::Command::ExportFormatted, [this] { Form6.start(); });
    on(TForm1::Command::AddCategory, [this] { Form2.start(); });
    on(TForm1::Command::RenameCategory, [this] { Form7.start(); });
    on(TForm1::Command::DeleteCategory, [&state, &ports] { deleteCategory(state, ports); });
    on(TForm1::Command::ImportCategory, [this] { Form8.start(); });
}
