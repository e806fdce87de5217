#include "host/sdl/sdl_logging.h"

#include <SDL.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string_view>

#ifdef KESTO_HAVE_WAYLAND_CLIENT
#include <wayland-client-core.h>
#endif
#ifdef KESTO_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace host::sdl {

namespace {

// One message of a library below SDL into SDL's log, without the newline
// the library ends it with (SDL adds its own).
void forward(int category, SDL_LogPriority priority, const char* fmt, va_list args)
{
    char text[512];
    std::vsnprintf(text, sizeof text, fmt, args);
    size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == '\n') text[--n] = '\0';
    SDL_LogMessage(category, priority, "%s", text);
}

#ifdef KESTO_HAVE_WAYLAND_CLIENT
// Wayland's client library prints to stderr unless given a handler; its
// messages are errors ("XDG_RUNTIME_DIR is invalid or not set" when there
// is no Wayland session, before SDL goes on to the next video driver).
void wayland_log(const char* fmt, va_list args)
{
    forward(SDL_LOG_CATEGORY_VIDEO, SDL_LOG_PRIORITY_ERROR, fmt, args);
}
#endif

#ifdef KESTO_HAVE_ALSA
// ALSA reports every device it could not open, as SDL tries them.
void alsa_log(const char* file, int line, const char* function, int err, const char* fmt, ...)
{
    (void)file;
    (void)line;
    (void)function;
    (void)err;
    va_list args;
    va_start(args, fmt);
    forward(SDL_LOG_CATEGORY_AUDIO, SDL_LOG_PRIORITY_WARN, fmt, args);
    va_end(args);
}
#endif

bool priority_named(std::string_view name, SDL_LogPriority& priority)
{
    static constexpr struct {
        std::string_view name;
        SDL_LogPriority priority;
    } kNames[] = {
        {"verbose", SDL_LOG_PRIORITY_VERBOSE}, {"debug", SDL_LOG_PRIORITY_DEBUG},
        {"info", SDL_LOG_PRIORITY_INFO},       {"warn", SDL_LOG_PRIORITY_WARN},
        {"error", SDL_LOG_PRIORITY_ERROR},     {"critical", SDL_LOG_PRIORITY_CRITICAL},
    };
    for (const auto& n : kNames) {
        if (n.name == name) {
            priority = n.priority;
            return true;
        }
    }
    return false;
}

} // namespace

void quiet_logging()
{
    static bool done = false;
    if (done) return;
    done = true;
#ifdef KESTO_HAVE_WAYLAND_CLIENT
    wl_log_set_handler_client(wayland_log);
#endif
#ifdef KESTO_HAVE_ALSA
    snd_lib_error_set_handler(alsa_log);
#endif
    // Critical messages still show: SDL logs at that priority only when it
    // cannot go on.
    SDL_LogPriority priority = SDL_LOG_PRIORITY_CRITICAL;
    const char* asked = SDL_getenv("KESTO_SDL_LOG");
    if (asked && *asked && !priority_named(asked, priority)) priority = SDL_LOG_PRIORITY_INFO;
    SDL_LogSetAllPriority(priority);
}

} // namespace host::sdl
