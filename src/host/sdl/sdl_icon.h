// The window's icon: a small picture of the map view drawn in code, in the
// PC's own 16 colours (the title strip, a map of lines with a thing on it,
// the info panel beside it).
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

namespace host::sdl {

inline constexpr int kIconSize = 32;

// Palette indices (0-15), row by row.
std::array<uint8_t, kIconSize * kIconSize> icon_picture();
// Gives the window that icon; a window system without icons ignores it.
void set_window_icon(SDL_Window* window);

} // namespace host::sdl
