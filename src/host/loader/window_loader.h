// Finding and loading the window module (host/window_module.h) when the
// interactive start-up needs a window.  The module is looked for as
//   $KESTO_SDL_MODULE, when set (only there: a test can point it at a
//                      missing file to see the program without SDL);
//   kesto-sdl.so beside the program (the build tree);
//   kesto-sdl.so in the installed module folder, found from the
//                      program's own place, so an installed tree can move.
// Once loaded, the module stays loaded: its hosts live to the program's end.
#pragma once

#include <memory>
#include <string>

#include "host/host.h"

namespace host::loader {

inline constexpr const char* kModuleName = "kesto-sdl.so";

// A HostFactory: the module's window, or null and an error text when the
// module cannot be loaded or there is no display.
std::unique_ptr<Host> open_window(pc::Machine& m, std::string& error);

// Async-signal-safe: wakes the module's window from its wait; does nothing
// before the module is loaded.
void wake_from_signal();

} // namespace host::loader
