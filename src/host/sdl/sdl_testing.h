// What tests of the window host need beyond the Host interface: the SDL
// window itself (to resize it, to address events to it) and the picture it
// shows, read back from the renderer.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "host/host.h"
#include "host/sdl/sdl_view.h"

namespace host::sdl {

// Null when `h` is not the window host.
SDL_Window* window_of(Host& h);

// Draws the window as present() does and reads back its drawable, 0xRRGGBB
// row by row.  False when `h` is not the window host or nothing was
// presented yet.
bool read_window(Host& h, std::vector<uint32_t>& pixels, Size& size);

// The bells the window host rang: as tones, or as flashes when no audio
// device could be opened; and the audio device, once the first bell opened it.
struct BellCounts {
    int tones = 0;
    int flashes = 0;
    SDL_AudioDeviceID audio_device = 0;
};
BellCounts bells_of(Host& h); // all 0 when `h` is not the window host

} // namespace host::sdl
