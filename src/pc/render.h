// The one renderer both hosts share: the current mode's picture as
// 0xRRGGBB pixels, ready to be copied to a window or written to a file.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/machine.h"

namespace pc {

inline constexpr int kCellWidth = 8; // text-mode character cell
inline constexpr int kCellHeight = 16;
inline constexpr int kTextWidth = kTextCols * kCellWidth;   // 640
inline constexpr int kTextHeight = kTextRows * kCellHeight; // 400

struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels; // row by row, 0xRRGGBB
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    std::vector<uint8_t> indices; // scratch: the graphics picture with the mouse cursor
};

// Text mode: 640 x 400 through the 8 x 16 glyphs, foreground and background
// from each cell's attribute (bit 7 gives a bright background rather than
// blinking), and the text cursor in its shape when `text_cursor_on` (a host
// blinks it by passing false every other half second).  Graphics mode: the
// framebuffer through the default EGA palette, with the mouse cursor drawn
// over it while it is visible.
void render(const Machine& m, Picture& out, bool text_cursor_on = true);

void render_text(const TextScreen& text, Picture& out, bool cursor_on);
void render_graphics(const Framebuffer& fb, const Mouse& mouse, Picture& out);

} // namespace pc
