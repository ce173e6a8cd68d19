#include "categories/CategoryCommands.h"

#include "categories/CategoryFiles.h"
#include "categories/CategoryMessages.h"
#include "core/Guarded.h"
#include "core/MainState.h"
#include "core/ReloadCategoryList.h"
#include "disk/CategoryPaths.h"

namespace
{

void showNoCategory(MainState &state)
{
    state.itemList.clear();
    state.categoryFile.clear();
    state.clearCurrentItem();
    state.clearLabels();
    state.setCount(0);
}

} // namespace

DialogOutcome addCategory(MainState &state, Ports &ports, const QString &name)
{
    if (name.isEmpty()) {
        ports.information(CategoryMessages::emptyName());
        return DialogOutcome::StayOpen;
    }
    if (!guarded(ports, [&] { CategoryPaths::checkName(state.startDir, name); }))
        return DialogOutcome::StayOpen;
    CategoryPaths::ensureDirectory(state.startDir);
    if (CategoryPaths::nameTaken(state.startDir, name)) {
        ports.information(CategoryMessages::nameTaken(name));
        return DialogOutcome::StayOpen;
    }
    const bool created = guardedChange(
        ports, [&] { CategoryFiles::createEmpty(CategoryPaths::pathOf(state.startDir, name)); },
        [&] {
            // The count panel is reset too, so it never counts entries the emptied list no longer has.
            showNoCategory(state);
            reloadCategoryList(state);
        });
    return created ? DialogOutcome::Close : DialogOutcome::StayOpen;
}

bool mayOpenRename(MainState &state, Ports &ports)
{
    if (!state.currentCategory().isEmpty())
        return true;
    ports.information(QStringLiteral("Musisz wybrać kategorię"));
    return false;
}

DialogOutcome renameCategory(MainState &state, Ports &ports, const QString &newName)
{
    if (newName.isEmpty()) {
        ports.information(CategoryMessages::emptyName());
        return DialogOutcome::Close;
    }
    if (!guarded(ports, [&] { CategoryPaths::checkName(state.startDir, newName); }))
        return DialogOutcome::StayOpen;
    if (CategoryPaths::nameTaken(state.startDir, newName)) {
        ports.information(CategoryMessages::nameTaken(newName));
        return DialogOutcome::Close;
    }
    const QByteArray to = CategoryPaths::pathOf(state.startDir, newName);
    const bool renamed = guardedChange(
        ports, [&] { CategoryFiles::rename(state.categoryPath(), to); },
        [&] {
            state.categoryFile = CategoryPaths::fileNameOf(newName);
            reloadCategoryList(state);
        });
    return renamed ? DialogOutcome::Close : DialogOutcome::StayOpen;
}

void deleteCategory(MainState &state, Ports &ports)
{
    if (state.currentCategory().isEmpty()) {
        ports.information(QStringLiteral("Wybierz kategorię do usunięcia !"));
        return;
    }
    if (!ports.confirm(QStringLiteral("Potwierdź usunięcie kategorii \"%1\"").arg(state.currentCategory())))
        return;
    const QByteArray path = state.categoryPath();
    const auto showDeleted = [&] {
        showNoCategory(state);
        reloadCategoryList(state);
    };
    std::optional<QString> noTrash;
    const bool trashed = guardedChange(ports, [&] { noTrash = CategoryFiles::moveToTrash(path); }, [&] {
        if (!noTrash)
            showDeleted();
    });
    if (!trashed || !noTrash)
        return;
    if (!ports.confirm(QStringLiteral("Nie można przenieść kategorii \"%1\" do kosza: %2. Usunąć ją na zawsze ?")
                           .arg(state.currentCategory(), *noTrash)))
        return;
    guardedChange(ports, [&] { CategoryFiles::remove(path); }, showDeleted);
}
