#pragma once

#include "core/Ports.h"
#include "disk/KwibError.h"
#include "disk/SystemError.h"

#include <cerrno>
#include <new>
#include <optional>
#include <utility>

// Runs one step of a command; an error ends it there and reaches the person through the standard
// error report. Returns whether the step ran to its end.
template <typename Step> bool guarded(Ports &ports, Step &&step)
{
    try {
        std::forward<Step>(step)();
        return true;
    } catch (const KwibError &e) {
        ports.reportError(e.message());
        return false;
    } catch (const std::bad_alloc &) {
        // A file larger than the memory left ends the step, never the program.
        ports.reportError(systemErrorText(ENOMEM));
        return false;
    }
}

// Runs a step that puts a change in place, then show, which updates the window for it. A step that
// fails before its change is in place ends there as with guarded(); one whose change is in place but
// not synced to the disk is shown as done all the same, and only then its error reported, so nobody
// does it again. Returns whether the change is in place.
template <typename Step, typename Show> bool guardedChange(Ports &ports, Step &&step, Show &&show)
{
    std::optional<QString> unsynced;
    const bool inPlace = guarded(ports, [&] {
        try {
            std::forward<Step>(step)();
        } catch (const UnsyncedChange &e) {
            unsynced = e.message();
        }
    });
    if (!inPlace)
        return false;
    std::forward<Show>(show)();
    if (unsynced)
        ports.reportError(*unsynced);
    return true;
}
