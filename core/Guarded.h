#pragma once

#include "core/Ports.h"
#include "storage/KwibError.h"
#include "storage/SystemError.h"

#include <cerrno>
#include <new>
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
