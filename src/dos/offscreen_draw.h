// The surface's lines and circles drawn into a framebuffer of any size
// instead of the screen: pictures of a map made off the screen get exactly
// the pixels the screen would show.  Clipped to the framebuffer; colours
// use their low four bits.
#pragma once

#include <cstdint>

#include "pc/machine.h"

namespace bgi {

void raster_line(pc::Framebuffer& fb, int64_t ax, int64_t ay, int64_t bx, int64_t by, int colour);
void raster_circle(pc::Framebuffer& fb, int64_t x, int64_t y, int64_t radius, int colour);

} // namespace bgi
