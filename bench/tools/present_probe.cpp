// Preloaded into the program by bench/window_figures.sh: notes, with a
// monotonic time in microseconds, each key-down the program takes from
// SDL's queue ("key SYM T") and each frame it presents ("present - T"), one
// line each into the file named by KESTO_PROBE_LOG.  From these the script
// reads the time from a key to the next present and the presents per key.
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

int log_fd()
{
    static const int fd = [] {
        const char* path = std::getenv("KESTO_PROBE_LOG");
        return path ? open(path, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644) : -1;
    }();
    return fd;
}

void note(const char* what, int sym)
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    char line[64];
    const int n = std::snprintf(line, sizeof line, "%s %d %lld\n", what, sym,
                                static_cast<long long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000);
    if (log_fd() >= 0 && n > 0) (void)!write(log_fd(), line, static_cast<size_t>(n));
}

// SDL's own function: the program loads SDL only with its window module,
// and locally, so it is looked up in the library itself.
template <typename F>
F real(const char* name)
{
    static void* const sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW);
    return reinterpret_cast<F>(sdl ? dlsym(sdl, name) : nullptr);
}

} // namespace

extern "C" int SDL_PeepEvents(SDL_Event* events, int numevents, SDL_eventaction action,
                              Uint32 minType, Uint32 maxType)
{
    static const auto next =
        real<int (*)(SDL_Event*, int, SDL_eventaction, Uint32, Uint32)>("SDL_PeepEvents");
    const int got = next(events, numevents, action, minType, maxType);
    if (action == SDL_GETEVENT && events)
        for (int i = 0; i < got; ++i)
            if (events[i].type == SDL_KEYDOWN) note("key", events[i].key.keysym.sym);
    return got;
}

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer)
{
    static const auto next = real<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    next(renderer);
    note("present", 0);
}
