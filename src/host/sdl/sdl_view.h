// Where the PC's picture sits in the window, and how window coordinates and
// PC screen pixels map onto each other.  Pure arithmetic, so that it can be
// checked without a window.
//
// The PC's monitor was 4:3 whatever the mode (640 x 480, 640 x 400 text,
// 640 x 350), so the picture is always stretched to the largest 4:3
// rectangle that fits, with black bars beside or above it.  The drawable
// (pixels the renderer writes) can be larger than the window (coordinates
// the pointer reports) on HiDPI screens; the mapping goes through the
// drawable so that it uses exactly the rectangle that was drawn.
#pragma once

namespace host::sdl {

struct Size {
    int w = 0;
    int h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};

// The largest 4:3 rectangle centred in `out` (empty when `out` is).
Rect letterbox(Size out);

// The PC pixel under the window point (wx, wy): the pixel the nearest-
// neighbour scaler samples for that point, clamped to the picture when the
// point lies on a bar.  False (and nothing stored) when the window or the
// picture has no area, as when the window is minimised.
bool window_to_pixel(int wx, int wy, Size window, Size drawable, Size picture, int& px, int& py);

// A window point whose pixel (by window_to_pixel) is (px, py) whenever the
// window shows that pixel at least one window point wide; the middle of the
// pixel's area.  False when the window has no area.
bool pixel_to_window(int px, int py, Size window, Size drawable, Size picture, int& wx, int& wy);

// The initial window scale: 2 (twice 640 x 480) when the desktop leaves
// room for it, else 1.
int default_window_scale(Size desktop);

} // namespace host::sdl
