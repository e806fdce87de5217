// The desktop host: one resizable SDL2 window that shows the PC's screen
// and feeds it the user's keyboard and pointer.
#pragma once

#include <memory>
#include <string>

#include "host/host.h"

namespace host::sdl {

// Opens the window (a host::HostFactory).  Returns null and an error text
// when there is no display to open it on.  One window at a time.
std::unique_ptr<Host> open_window(pc::Machine& m, std::string& error);

// Async-signal-safe: wakes the window's host if it sleeps in wait(), so
// that a break requested by a signal handler is taken in at once.
void wake_from_signal();

} // namespace host::sdl
