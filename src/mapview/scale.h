// The view window of the map area and the arithmetic that ties map units to
// pixels: the full extents, the two transforms, and the operations that move
// the window (full view, centre, pan, zoom).  Map y grows upwards, pixel y
// downwards; the two axes are scaled independently to fill the map area.
#pragma once

#include "mapview/view.h"

#include "mapview/scale_types.h"

namespace mv {

inline constexpr int kMargin = 80;
inline constexpr double kZoomStep = 1.3;
inline constexpr double kZoomMin = 0.05;
inline constexpr float kZoomMax = 5.0f;

// Pixel spans of the map area (viewport slot 1): W = x2 - x1, H = y2 - y1.
int map_width();
int map_height();

// Full extents of the loaded vertexes into mapXmin..mapYmax, and the view
// window set to them with zoom 1.0 (the window of a map without vertexes is
// inverted: it keeps the starting values widened by the margin).
void compute_extents(View& v);

// Map point -> map-area pixel, as 32-bit floats relative to the area's
// top-left corner.
struct PixelF {
    float x, y;
};
PixelF map_to_pixel(View& v, int x, int y);

// The pixel spans a view window is mapped onto: the map area's W and H, or
// those of a picture of the map.
struct Area {
    int w, h;
};
Area map_area(); // {map_width(), map_height()}

// Float pixel -> int for a linedef end point (truncation toward zero) and for
// a thing (halves away from zero).  Values beyond +-kPixelLimit, which only a
// window panned or zoomed a long way off produces, are clamped so that the
// conversion is always defined; NaN (a window that collapsed to zero width)
// gives 0.
inline constexpr float kPixelLimit = 1.0e9f;
int line_pixel(float v);
int thing_pixel(float v);

// A 32-bit float holds a pixel to within a quarter up to 2^22; beyond, the
// end points of a line no longer say where its visible part lies, and
// drawing works from map_to_pixel_exact() instead.
inline constexpr float kFloatPixelRange = 4194304.0f;
bool pixel_exact(float v); // finite and within +-kFloatPixelRange
struct PixelD {
    double x, y;
};
PixelD map_to_pixel_exact(View& v, int x, int y);
// The same transforms of window `s` onto spans `a`.
PixelD map_to_pixel_exact(const SCALE& s, Area a, int x, int y);
PixelF map_to_pixel(const SCALE& s, Area a, int x, int y);

// Screen pointer (px, py) -> mapx, mapy.
void pixel_to_map(View& v, int px, int py);
// mapx, mapy truncated toward zero, where a whole map position is needed.
int map_pos_x(View& v);
int map_pos_y(View& v);

// View-window operations.  The zoom steps return false (changing nothing)
// when the bound refuses them.  None of them redraws; the caller runs
// redraw_step() afterwards.
void full_view(View& v);
void centre_view(View& v);
void pan_left(View& v);
void pan_right(View& v);
void pan_up(View& v);
void pan_down(View& v);
bool zoom_in(View& v); // around (mapx, mapy)
bool zoom_out(View& v);

// After any window change: recompute midx, midy and redraw the map (which
// leaves the pointer confined to the map area, at its centre).  Refreshing
// the info panel is the caller's business.
void redraw_step(View& v);

} // namespace mv
