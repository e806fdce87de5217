// What the graphics surface remembers between calls (driver, mode, viewport,
// colours, current position), shared by the surface's source files only.
#pragma once

#include <cstdint>

#include "pc/machine.h"

namespace bgi::detail {

// A clip rectangle in screen pixels, both ends included.
struct Clip {
    int64_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool empty() const { return x0 > x1 || y0 > y1; }
};

// The values before initgraph(): a VGA, no graphics mode yet.
struct SurfaceState {
    int adapter = 9;           // what DETECT finds (VGA)
    int driver = 0, mode = -1; // as initgraph() chose them
    int result = 0;            // for graphresult()
    int left = 0, top = 0, right = pc::kScreenWidth - 1, bottom = 479, clip = 1; // the viewport
    int colour = 15;
    int fill_colour = 15;
    int pos_x = 0, pos_y = 0; // the current position, viewport coordinates
    int setviewport_calls = 0;
    // Bumped whenever the viewport goes back to the whole screen without a
    // setviewport() call: by every mode set, and by reset().
    unsigned mode_sets = 0;
};

// The one graphics surface's settings, as the last calls left them.
extern SurfaceState surface;

// Where drawing goes: the framebuffer, the viewport origin and the clip
// rectangle, all in screen pixels.
struct Canvas {
    pc::Framebuffer* fb;
    int64_t ox, oy;
    Clip clip;
};

Canvas canvas();
// The picture changed: tell the host once per operation.
void touched();

// One pixel in screen coordinates, clipped.
inline bool plot(const Canvas& c, int64_t x, int64_t y, uint8_t colour)
{
    if (x < c.clip.x0 || x > c.clip.x1 || y < c.clip.y0 || y > c.clip.y1) return false;
    uint8_t& p = c.fb->pixels[static_cast<size_t>(y) * c.fb->width + static_cast<size_t>(x)];
    p = static_cast<uint8_t>(colour & 15);
    return true;
}

// Screen-pixel line, both ends included, clipped before it is rasterised;
// true when a pixel was set.
bool draw_line(const Canvas& c, int64_t ax, int64_t ay, int64_t bx, int64_t by, uint8_t colour);
// Screen-pixel circle of radius r around (cx, cy), clipped; true when a
// pixel was set.
bool draw_circle(const Canvas& c, int64_t cx, int64_t cy, int64_t r, uint8_t colour);

} // namespace bgi::detail
