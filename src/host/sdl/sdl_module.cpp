// The entry of the window module (host/window_module.h) when this host is
// built as the module the program loads for its window.  Everything else in
// the module stays hidden, so that its copies of the lower layers never
// stand in for the program's own.
#include "host/sdl/sdl_host.h"
#include "host/window_module.h"

extern "C" __attribute__((visibility("default"))) const host::WindowModule* kesto_window_module()
{
    static const host::WindowModule module{host::kWindowModuleAbi, sizeof(pc::Machine),
                                           host::sdl::open_window, host::sdl::wake_from_signal};
    return &module;
}
