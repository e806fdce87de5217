// View window arithmetic.  Stored values are 32-bit floats; every expression
// is evaluated in double and rounded once when it is stored, which for a
// single operation gives exactly the float result.
#include "mapview/scale.h"

#include <algorithm>
#include <cmath>

#include "mapgeom/extents.h"
#include "toolkit/viewport.h"

namespace mv {

namespace {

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

void compute_extents(View& v)
{
    // A map made from nothing has no box of its own yet; the grid shows
    // where the first room goes.
    const bool empty = v.additions.new_maps && v.doc.map.verts.empty();
    const geo::Extents e = empty ? geo::empty_map_extents() : geo::map_extents(v.doc.map);
    if (empty) v.grid_shown = true;
    v.scale = e.window;
    v.map_xmin = e.xmin;
    v.map_xmax = e.xmax;
    v.map_ymin = e.ymin;
    v.map_ymax = e.ymax;
    keep_proportions(v);
}

geo::Area map_area()
{
    return {map_width(), map_height()};
}

geo::PixelD map_to_pixel_exact(View& v, int x, int y)
{
    return geo::map_to_pixel_exact(v.scale, map_area(), x, y);
}

geo::PixelF map_to_pixel(View& v, int x, int y)
{
    return geo::map_to_pixel(v.scale, map_area(), x, y);
}

void pixel_to_map(View& v, int px, int py)
{
    const tk::Viewport& area = tk::vport[tk::kMapVP];
    const double sx = v.scale.sx, sy = v.scale.sy, bx = v.scale.bx, by = v.scale.by;
    v.mapx = as_float(sx + static_cast<double>(px - area.sx1) / map_width() * (bx - sx));
    // Map y grows upward and pixel rows downward, so the top row stands for the window's upper
    // edge: with 0 to 1000 over 500 pixels, row 100 gives 800.
    v.mapy = as_float(by - static_cast<double>(py - area.sy1) / map_height() * (by - sy));
}

namespace {

// Truncation toward zero of a map position that may lie outside the int
// range after much panning.
int truncate_position(float v)
{
    // Converting a NaN or an out-of-range value to int is undefined, and a NaN would pass both
    // comparisons below. A position of -2.7 gives -2, and 3e9 gives 2147483647.
    if (std::isnan(v)) return 0;
    const double limit = 2147483647.0;
    const double t = std::trunc(static_cast<double>(v));
    if (t > limit) return 2147483647;
    if (t < -limit) return -2147483647;
    return static_cast<int>(t);
}

} // namespace

int map_pos_x(View& v)
{
    return truncate_position(v.mapx);
}
int map_pos_y(View& v)
{
    return truncate_position(v.mapy);
}

void full_view(View& v)
{
    v.scale.sx = static_cast<float>(v.map_xmin);
    v.scale.sy = static_cast<float>(v.map_ymin);
    v.scale.bx = static_cast<float>(v.map_xmax);
    v.scale.by = static_cast<float>(v.map_ymax);
    // The zoom bounds are checked on this factor and not on the window's size, so it has to be
    // reset along with the window.
    v.scale.zoom = 1.0f;
    keep_proportions(v);
}

void keep_proportions(View& v)
{
    if (!v.true_proportions || map_width() <= 0 || map_height() <= 0) return;
    const double w = static_cast<double>(v.scale.bx) - v.scale.sx;
    const double h = static_cast<double>(v.scale.by) - v.scale.sy;
    // The axis with more map units to a pixel decides, so the window grows and does not cut
    // anything off: 1000 by 1000 units on 500 by 250 pixels need 2 and 4 units a pixel; 4 is
    // taken, and the window becomes 2000 by 1000.
    const double per_pixel = std::max(w / map_width(), h / map_height());
    const double mx = v.scale.sx + w / 2.0, my = v.scale.sy + h / 2.0;
    const double half_w = per_pixel * map_width() / 2.0, half_h = per_pixel * map_height() / 2.0;
    v.scale.sx = as_float(mx - half_w);
    v.scale.bx = as_float(mx + half_w);
    v.scale.sy = as_float(my - half_h);
    v.scale.by = as_float(my + half_h);
}

namespace {

// The window keeps its size and is centred on the integer midpoint of the
// full extents (truncated toward zero for an odd sum).
void centre_axis(float& lo, float& hi, int full_min, int full_max)
{
    const float d = as_float((static_cast<double>(hi) - lo) / 2.0);
    // The sum is halved as an integer: extents of -5 and 0 give a midpoint of -2.
    lo = as_float((full_max + full_min) / 2 - static_cast<double>(d));
    hi = as_float(d * 2.0 + lo);
}

void pan_axis(float& lo, float& hi, int direction)
{
    // A step is an eighth of the window, so it looks the same at every zoom. Both edges move by
    // the same d, which keeps the size.
    const float d = as_float((static_cast<double>(hi) - lo) / 8.0);
    lo = as_float(lo + static_cast<double>(direction) * d);
    hi = as_float(hi + static_cast<double>(direction) * d);
}

// The window around (mapx, mapy), its half-sizes the distances of the
// centre to the low edges divided (zoom in) or multiplied (zoom out) by 1.3.
float zoom_half(float mid, float lo, bool in)
{
    // Measured from the stored centre and not from both edges, so update_centre must have run
    // since the window last changed.
    const double half = static_cast<double>(mid) - lo;
    return as_float(in ? half / kZoomStep : half * kZoomStep);
}

// The point (mapx, mapy) becomes the window's centre, unlike in zoom_at_pixel, where the point
// keeps its place on the screen.
void zoom_around(View& v, bool in)
{
    const float d = zoom_half(v.scale.midx, v.scale.sx, in);
    v.scale.sx = as_float(static_cast<double>(v.mapx) - d);
    v.scale.bx = as_float(static_cast<double>(v.mapx) + d);
    const float e = zoom_half(v.scale.midy, v.scale.sy, in);
    v.scale.sy = as_float(static_cast<double>(v.mapy) - e);
    v.scale.by = as_float(static_cast<double>(v.mapy) + e);
}

} // namespace

void centre_view(View& v)
{
    centre_axis(v.scale.sx, v.scale.bx, v.map_xmin, v.map_xmax);
    centre_axis(v.scale.sy, v.scale.by, v.map_ymin, v.map_ymax);
}

void pan_left(View& v)
{
    pan_axis(v.scale.sx, v.scale.bx, -1);
}
void pan_right(View& v)
{
    pan_axis(v.scale.sx, v.scale.bx, +1);
}
void pan_up(View& v)
{
    pan_axis(v.scale.sy, v.scale.by, +1);
}
void pan_down(View& v)
{
    pan_axis(v.scale.sy, v.scale.by, -1);
}

bool zoom_in(View& v)
{
    // The factor is the window's size against the full view, so it shrinks when zooming in. From
    // 1.0 the bounds allow eleven steps in and six out.
    const double z = v.scale.zoom / kZoomStep;
    // The negated comparison refuses a NaN as well.
    if (!(z >= kZoomMin)) return false;
    v.scale.zoom = as_float(z);
    zoom_around(v, true);
    return true;
}

bool zoom_out(View& v)
{
    const double z = v.scale.zoom * kZoomStep;
    if (!(z <= kZoomMax)) return false;
    v.scale.zoom = as_float(z);
    zoom_around(v, false);
    return true;
}

bool zoom_at_pixel(View& v, bool in, int px, int py)
{
    const double z = in ? v.scale.zoom / kZoomStep : v.scale.zoom * kZoomStep;
    if (in ? !(z >= kZoomMin) : !(z <= kZoomMax)) return false;
    const tk::Viewport& area = tk::vport[tk::kMapVP];
    // Where the pixel lies across the area, 0 at the left (top) edge.
    const double fx = static_cast<double>(px - area.sx1) / map_width();
    const double fy = static_cast<double>(py - area.sy1) / map_height();
    const double sx = v.scale.sx, sy = v.scale.sy, bx = v.scale.bx, by = v.scale.by;
    const double mx = sx + fx * (bx - sx), my = by - fy * (by - sy);
    const double w = in ? (bx - sx) / kZoomStep : (bx - sx) * kZoomStep;
    const double h = in ? (by - sy) / kZoomStep : (by - sy) * kZoomStep;
    v.scale.zoom = as_float(z);
    // The map point must lie at the same share of the new window as of the old: with edges 0 and
    // 1300 and fx = 0.25 it is 325; zooming in makes the width 1000 and the edges 75 and 1075,
    // where 325 is again a quarter of the way.
    v.scale.sx = as_float(mx - fx * w);
    v.scale.bx = as_float(mx + (1.0 - fx) * w);
    // fy counts from the top, so that share of the height goes above the point and the rest below
    // it.
    v.scale.by = as_float(my + fy * h);
    v.scale.sy = as_float(my - (1.0 - fy) * h);
    return true;
}

// Needed by zoom_in and zoom_out alone among the window operations here; the others work from the
// edges or the full extents.
void update_centre(View& v)
{
    v.scale.midx = as_float(v.scale.sx + (static_cast<double>(v.scale.bx) - v.scale.sx) / 2.0);
    v.scale.midy = as_float(v.scale.sy + (static_cast<double>(v.scale.by) - v.scale.sy) / 2.0);
}

} // namespace mv
