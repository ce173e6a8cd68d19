/*
 * Maps a command's name to the call that carries it out on the window's session, presenter and
 * ports. Where a command will ask for a confirmation or a file, the reply is placed in the fake
 * ports before the call, since the question comes while the command runs. The commands act on the
 * window's current state, so those for an item or a category need one chosen first.
 */
#include "PersonCommands.h"

#include "CategoryWindow.h"

#include "categories/CategoryCommands.h"
#include "categories/ImportJob.h"
#include "export/ExportNames.h"
#include "export/FormattedExport.h"
#include "items/AddItem.h"
#include "items/ChangeItem.h"
#include "items/DeleteItem.h"
#include "search/Search.h"

#include <QFile>

namespace PersonCommands
{

namespace
{

ItemFields itemFields(const QByteArray &name, const QByteArray &description)
{
    // The item is always checked, so the window's item list marks it with "+" once it is added or
    // changed.
    ItemFields fields;
    fields.name = name;
    fields.checked = true;
    fields.descriptions.fill(description);
    return fields;
}

void importCategory(CategoryWindow &window)
{
    ImportJob job(window.session, window.ports);
    // When the import cannot start, there is nothing to advance, and whatever was shown stays in
    // the ports for the test to read.
    if (!job.start(QFile::decodeName(window.session.startDir()) + u'/' + importSource,
                   QStringLiteral("Nowa")))
        return;
    // Each call does one step of the import; looping until it reports the end finishes the import
    // before the next command is given.
    while (!job.advance()) {
    }
}

} // namespace

void give(const QString &command, CategoryWindow &window, const QByteArray &description)
{
    Session &session = window.session;
    ItemListPresenter &presenter = window.presenter;
    Ports &ports = window.ports;
    // The export goes directly into the start directory: for /tmp/a the path is /tmp/a/lista.txt,
    // so a file already there under that name is the one at stake.
    const QString exportPath = QFile::decodeName(session.startDir()) + u'/' + exportFile;
    if (command == u"add item") {
        addItem(session, presenter, ports, itemFields("Nowy", description));
    } else if (command == u"change item") {
        ItemFields fields = itemFields("Alfa 2", description);
        changeItem(session, presenter, ports, fields);
    } else if (command == u"delete item") {
        // Assigning replaces any replies left from an earlier command, so each command starts with
        // just its own.
        window.ports.answers = {true};
        deleteItem(session, presenter, ports);
    } else if (command == u"search ignoring case") {
        QString text = QStringLiteral("ALFA");
        searchIgnoringCase(session, presenter, ports, text);
    } else if (command == u"search matching case") {
        searchMatchingCase(session, presenter, ports, QStringLiteral("Alfa"));
    } else if (command == u"name export") {
        window.ports.files = {exportPath};
        exportItemNames(session, presenter, ports);
    } else if (command == u"formatted export") {
        window.ports.files = {exportPath};
        formattedExport(session, ports, ExportOptions());
    } else if (command == u"add category") {
        addCategory(session, presenter, ports, QStringLiteral("Nowa"));
    } else if (command == u"rename category") {
        renameCategory(session, ports, QStringLiteral("Nowa"));
    } else if (command == u"delete category") {
        // OK again where no trash can take the file and deleting it for good is asked.
        window.ports.answers = {true, true};
        deleteCategory(session, presenter, ports);
    } else if (command == u"import") {
        importCategory(window);
    } else if (command == u"open category") {
        window.open(QStringLiteral("Filmy"));
    } else if (command == u"item details") {
        window.click("Alfa");
    } else {
        // An unknown name ends the process, so a misspelled command cannot pass for one that
        // changed nothing.
        qFatal("no command %s", qPrintable(command));
    }
}

} // namespace PersonCommands
