// The window host as a module of its own, loaded only when the interactive
// start-up asks for a window: the batch modes then never load SDL and the
// many libraries behind it, and run where SDL is not installed at all.
// The program and the module are built together; the entry says which
// layout of the machine it was built for, so that a stale module is refused
// instead of misreading it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "host/host.h"

namespace host {

// Raised whenever the Host interface or the machine's layout changes in a
// way that sizeof(pc::Machine) would not show.
inline constexpr int kWindowModuleAbi = 1;

struct WindowModule {
    int abi;
    size_t machine_size;
    // A HostFactory: null and an error text when there is no display.
    std::unique_ptr<Host> (*open_window)(pc::Machine& m, std::string& error);
    // Async-signal-safe: wakes the window's wait for a break from a signal.
    void (*wake_from_signal)();
};

// The name of the one symbol the module exports: a function taking nothing
// and returning const WindowModule*.
inline constexpr const char* kWindowModuleEntry = "kesto_window_module";

} // namespace host
