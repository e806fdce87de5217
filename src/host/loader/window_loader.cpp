/*
 * Loads the window module with dlopen on the first request and leaves making the window to it.
 * candidates lists the paths, load opens one and checks that it fits this program, and module
 * keeps the result for later calls. The module's wake function goes into an atomic pointer, which
 * stays null until then.
 */
#include "host/loader/window_loader.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "host/window_module.h"

namespace host::loader {

namespace {

namespace fs = std::filesystem;

// Set once the module is loaded; read by a signal handler.
std::atomic<void (*)()> g_wake{nullptr};
// With a lock inside, a signal handler could wait forever for the very thread it interrupted.
static_assert(std::atomic<void (*)()>::is_always_lock_free);

struct Candidates {
    std::vector<fs::path> paths;
    bool chosen = false; // named by the environment: tried even when missing
};

Candidates candidates()
{
    if (const char* chosen = std::getenv("KESTO_SDL_MODULE"); chosen && *chosen)
        return {{chosen}, true};
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const fs::path dir = self.parent_path();
    return {{dir / kModuleName, (dir / KESTO_MODULE_FROM_BIN / kModuleName).lexically_normal()}};
}

const WindowModule* load(const fs::path& path, std::string& error)
{
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        error = ::dlerror();
        return nullptr;
    }
    using Entry = const WindowModule* (*)();
    const auto entry = reinterpret_cast<Entry>(::dlsym(handle, kWindowModuleEntry));
    const WindowModule* module = entry ? entry() : nullptr;
    // The module works on this program's pc::Machine through a reference, so both must agree on
    // its layout; a differing size shows that they do not.
    if (!module || module->abi != kWindowModuleAbi || module->machine_size != sizeof(pc::Machine)) {
        error = path.string() + " belongs to another build of the program";
        ::dlclose(handle);
        return nullptr;
    }
    return module;
}

const WindowModule* module(std::string& error)
{
    // A failed load leaves this null, so the next call tries again.
    static const WindowModule* loaded = nullptr;
    if (loaded) return loaded;
    const Candidates c = candidates();
    for (const fs::path& path : c.paths) {
        std::error_code ec;
        if (!c.chosen && !fs::exists(path, ec)) continue;
        // The first path that exists decides: if it fails to load, the next one is not tried.
        loaded = load(path, error);
        if (loaded) g_wake.store(loaded->wake_from_signal);
        return loaded;
    }
    error = std::string("no ") + kModuleName + " beside the program";
    if (c.paths.size() > 1) error += " or in " + c.paths.back().parent_path().string();
    return nullptr;
}

} // namespace

std::unique_ptr<Host> open_window(pc::Machine& m, std::string& error)
{
    const WindowModule* window = module(error);
    return window ? window->open_window(m, error) : nullptr;
}

void wake_from_signal()
{
    if (void (*wake)() = g_wake.load()) wake();
}

} // namespace host::loader
