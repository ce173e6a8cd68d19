/*
 * Carries out adding, renaming and deleting a category. Each command first settles what stands in
 * the way, such as an empty or taken name or no current category, and only then hands
 * guardedChange the file operation together with the step that brings the session and the window
 * into line with it. The outcome that adding and renaming return tells their dialog whether to
 * close.
 */
#include "categories/CategoryCommands.h"

#include "categories/CategoryFiles.h"
#include "categories/CategoryMessages.h"
#include "core/Guarded.h"
#include "core/ItemListPresenter.h"
#include "core/ReloadCategoryList.h"
#include "core/Session.h"
#include "disk/CategoryPaths.h"

namespace
{

// Shared by adding and deleting. The list is refilled last, when the session no longer has a
// current category.
void showNoCategory(Session &session, ItemListPresenter &presenter)
{
    presenter.cleared();
    session.clearCategory();
    reloadCategoryList(session);
}

} // namespace

std::optional<QByteArray> newCategoryPath(Session &session, Ports &ports, const QString &name)
{
    if (name.isEmpty()) {
        ports.information(CategoryMessages::emptyName());
        return std::nullopt;
    }
    if (!guarded(ports, [&] { CategoryPaths::checkName(session.startDir(), name); }))
        return std::nullopt;
    CategoryPaths::ensureDirectory(session.startDir());
    // This gives a taken name its own message; a file that appears under the name later is still
    // not replaced, because CategoryFiles creates only new files.
    if (CategoryPaths::nameTaken(session.startDir(), name)) {
        ports.information(CategoryMessages::nameTaken(name));
        return std::nullopt;
    }
    return CategoryPaths::pathOf(session.startDir(), name);
}

DialogOutcome addCategory(Session &session, ItemListPresenter &presenter, Ports &ports, const QString &name)
{
    const std::optional<QByteArray> path = newCategoryPath(session, ports, name);
    if (!path)
        return DialogOutcome::StayOpen;
    const bool created = guardedChange(
        ports, [&] { CategoryFiles::createEmpty(*path); },
        [&] {
            // The count panel is reset too, so it never counts entries the emptied list no longer has.
            showNoCategory(session, presenter);
        });
    return created ? DialogOutcome::Close : DialogOutcome::StayOpen;
}

bool mayOpenRename(const Session &session, Ports &ports)
{
    if (!session.currentCategory().isEmpty())
        return true;
    ports.information(QStringLiteral("Musisz wybrać kategorię"));
    return false;
}

// Unlike adding, an empty or taken name closes the dialog after its message; a refused name or a
// failed rename keeps it open.
DialogOutcome renameCategory(Session &session, Ports &ports, const QString &newName)
{
    if (newName.isEmpty()) {
        ports.information(CategoryMessages::emptyName());
        return DialogOutcome::Close;
    }
    if (!guarded(ports, [&] { CategoryPaths::checkName(session.startDir(), newName); }))
        return DialogOutcome::StayOpen;
    if (CategoryPaths::nameTaken(session.startDir(), newName)) {
        ports.information(CategoryMessages::nameTaken(newName));
        return DialogOutcome::Close;
    }
    const QByteArray to = CategoryPaths::pathOf(session.startDir(), newName);
    const bool renamed = guardedChange(
        ports, [&] { CategoryFiles::rename(session.categoryPath(), to); },
        [&] {
            // The rename itself reads the old path from the session, so the new name is set only
            // in this second step; without it categoryPath() would go on naming the old file.
            session.setCategoryFile(CategoryPaths::fileNameOf(newName));
            reloadCategoryList(session);
        });
    return renamed ? DialogOutcome::Close : DialogOutcome::StayOpen;
}

void deleteCategory(Session &session, ItemListPresenter &presenter, Ports &ports)
{
    if (session.currentCategory().isEmpty()) {
        ports.information(QStringLiteral("Wybierz kategorię do usunięcia !"));
        return;
    }
    if (!ports.confirm(QStringLiteral("Potwierdź usunięcie kategorii \"%1\"").arg(session.currentCategory())))
        return;
    const QByteArray path = session.categoryPath();
    const auto showDeleted = [&] { showNoCategory(session, presenter); };
    // Tells two successes apart: still empty after the call, the file is gone and the window was
    // emptied; set, it holds the reason no trash took the file, which is still in place.
    std::optional<QString> noTrash;
    const bool trashed = guardedChange(ports, [&] { noTrash = CategoryFiles::moveToTrash(path); }, [&] {
        if (!noTrash)
            showDeleted();
    });
    if (!trashed || !noTrash)
        return;
    // The category is still current here, as the window step was skipped, so the question can name
    // it.
    if (!ports.confirm(QStringLiteral("Nie można przenieść kategorii \"%1\" do kosza: %2. Usunąć ją na zawsze ?")
                           .arg(session.currentCategory(), *noTrash)))
        return;
    guardedChange(ports, [&] { CategoryFiles::remove(path); }, showDeleted);
}
