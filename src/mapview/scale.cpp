// View window arithmetic.  Stored values are 32-bit floats; every expression
// is evaluated in double and rounded once when it is stored, which for a
// single operation gives exactly the float result, and for the transforms
// keeps the pixel as close to the true value as a float can hold.
#include "mapview/scale.h"

#include <cmath>

#include "mapview/draw.h"
#include "toolkit/viewport.h"
#include "wad/mapdata.h"

namespace mv {

SCALE scale{};
int mapXmin = 0, mapXmax = 0, mapYmin = 0, mapYmax = 0;
float mapx = 0.0f, mapy = 0.0f;

namespace {

// The extents start from these and only ever widen towards the vertexes.
constexpr float kStartMax = -5000.0f;
constexpr float kStartMin = 5000.0f;

float as_float(double v)
{
    return static_cast<float>(v);
}

} // namespace

int map_width()
{
    return tk::vport[tk::kMapVP].x2 - tk::vport[tk::kMapVP].x1;
}
int map_height()
{
    return tk::vport[tk::kMapVP].y2 - tk::vport[tk::kMapVP].y1;
}

void compute_extents()
{
    scale.zoom = 1.0f;
    scale.bx = scale.by = kStartMax;
    scale.sx = scale.sy = kStartMin;
    for (int i = 0; i < wad::vertcnt; ++i) {
        const float x = wad::verts[i].x;
        const float y = wad::verts[i].y;
        if (x >= scale.bx) scale.bx = x;
        if (y >= scale.by) scale.by = y;
        if (x <= scale.sx) scale.sx = x;
        if (y <= scale.sy) scale.sy = y;
    }
    // Whole numbers throughout, so the conversions are exact.
    scale.sx -= kMargin;
    mapXmin = static_cast<int>(scale.sx);
    scale.bx += kMargin;
    mapXmax = static_cast<int>(scale.bx);
    scale.sy -= kMargin;
    mapYmin = static_cast<int>(scale.sy);
    scale.by += kMargin;
    mapYmax = static_cast<int>(scale.by);
    scale.midx = as_float((static_cast<double>(scale.bx) - scale.sx) / 2.0 + scale.sx);
    scale.midy = as_float((static_cast<double>(scale.by) - scale.sy) / 2.0 + scale.sy);
}

PixelD map_to_pixel_exact(int x, int y)
{
    const double sx = scale.sx, sy = scale.sy, bx = scale.bx, by = scale.by;
    return {(x - sx) / (bx - sx) * map_width(), (by - y) / (by - sy) * map_height()};
}

PixelF map_to_pixel(int x, int y)
{
    const PixelD p = map_to_pixel_exact(x, y);
    return {as_float(p.x), as_float(p.y)};
}

bool pixel_exact(float v)
{
    return std::isfinite(v) && std::fabs(v) <= kFloatPixelRange;
}

namespace {

float clamp_pixel(float v)
{
    if (std::isnan(v)) return 0.0f;
    if (v > kPixelLimit) return kPixelLimit;
    if (v < -kPixelLimit) return -kPixelLimit;
    return v;
}

} // namespace

int line_pixel(float v)
{
    return static_cast<int>(clamp_pixel(v));
}

int thing_pixel(float v)
{
    const double c = clamp_pixel(v);
    return static_cast<int>(c >= 0.0 ? c + 0.5 : c - 0.5);
}

void pixel_to_map(int px, int py)
{
    const tk::VIEW_PORT& area = tk::vport[tk::kMapVP];
    const double sx = scale.sx, sy = scale.sy, bx = scale.bx, by = scale.by;
    mapx = as_float(sx + static_cast<double>(px - area.sx1) / map_width() * (bx - sx));
    mapy = as_float(by - static_cast<double>(py - area.sy1) / map_height() * (by - sy));
}

namespace {

// Truncation toward zero of a map position that may lie outside the int
// range after much panning.
int truncate_position(float v)
{
    if (std::isnan(v)) return 0;
    const double limit = 2147483647.0;
    const double t = std::trunc(static_cast<double>(v));
    if (t > limit) return 2147483647;
    if (t < -limit) return -2147483647;
    return static_cast<int>(t);
}

} // namespace

int map_pos_x()
{
    return truncate_position(mapx);
}
int map_pos_y()
{
    return truncate_position(mapy);
}

void full_view()
{
    scale.sx = static_cast<float>(mapXmin);
    scale.sy = static_cast<float>(mapYmin);
    scale.bx = static_cast<float>(mapXmax);
    scale.by = static_cast<float>(mapYmax);
    scale.zoom = 1.0f;
}

namespace {

// The window keeps its size and is centred on the integer midpoint of the
// full extents (truncated toward zero for an odd sum).
void centre_axis(float& lo, float& hi, int full_min, int full_max)
{
    const float d = as_float((static_cast<double>(hi) - lo) / 2.0);
    lo = as_float((full_max + full_min) / 2 - static_cast<double>(d));
    hi = as_float(d * 2.0 + lo);
}

void pan_axis(float& lo, float& hi, int direction)
{
    const float d = as_float((static_cast<double>(hi) - lo) / 8.0);
    lo = as_float(lo + static_cast<double>(direction) * d);
    hi = as_float(hi + static_cast<double>(direction) * d);
}

// The window around (mapx, mapy), its half-sizes the distances of the
// centre to the low edges divided (zoom in) or multiplied (zoom out) by 1.3.
float zoom_half(float mid, float lo, bool in)
{
    const double half = static_cast<double>(mid) - lo;
    return as_float(in ? half / kZoomStep : half * kZoomStep);
}

void zoom_around(bool in)
{
    const float d = zoom_half(scale.midx, scale.sx, in);
    scale.sx = as_float(static_cast<double>(mapx) - d);
    scale.bx = as_float(static_cast<double>(mapx) + d);
    const float e = zoom_half(scale.midy, scale.sy, in);
    scale.sy = as_float(static_cast<double>(mapy) - e);
    scale.by = as_float(static_cast<double>(mapy) + e);
}

} // namespace

void centre_view()
{
    centre_axis(scale.sx, scale.bx, mapXmin, mapXmax);
    centre_axis(scale.sy, scale.by, mapYmin, mapYmax);
}

void pan_left()
{
    pan_axis(scale.sx, scale.bx, -1);
}
void pan_right()
{
    pan_axis(scale.sx, scale.bx, +1);
}
void pan_up()
{
    pan_axis(scale.sy, scale.by, +1);
}
void pan_down()
{
    pan_axis(scale.sy, scale.by, -1);
}

bool zoom_in()
{
    const double z = scale.zoom / kZoomStep;
    if (!(z >= kZoomMin)) return false;
    scale.zoom = as_float(z);
    zoom_around(true);
    return true;
}

bool zoom_out()
{
    const double z = scale.zoom * kZoomStep;
    if (!(z <= kZoomMax)) return false;
    scale.zoom = as_float(z);
    zoom_around(false);
    return true;
}

void redraw_step()
{
    scale.midx = as_float(scale.sx + (static_cast<double>(scale.bx) - scale.sx) / 2.0);
    scale.midy = as_float(scale.sy + (static_cast<double>(scale.by) - scale.sy) / 2.0);
    draw_map();
}

void reset_scale()
{
    scale = SCALE{};
    mapXmin = mapXmax = mapYmin = mapYmax = 0;
    mapx = mapy = 0.0f;
}

} // namespace mv
