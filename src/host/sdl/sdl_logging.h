// KESTO's messages are the only ones on the terminal: SDL's own log, and
// the libraries SDL loads beneath it (Wayland's client library when it
// looks for a compositor, ALSA when it looks for a sound card), speak only
// through SDL's log, which stays quiet unless the environment variable
// KESTO_SDL_LOG asks for it.  Its value is the least priority shown
// ("verbose", "debug", "info", "warn", "error", "critical"); any other
// value shows "info" and above.
#pragma once

namespace host::sdl {

// Before SDL starts a subsystem; more calls change nothing.
void quiet_logging();

} // namespace host::sdl
