// Linedefs and thing symbols placed on pixels.
#include "mapgeom/placement.h"

#include <cmath>

namespace geo {

namespace {

// A thing's symbol reaches at most this far from its centre (radius 21 at
// the closest zoom bound); centres further outside the area than this
// cannot show anything.
constexpr int kSymbolReach = 64;

// Far-away end points are brought to this margin around the area before
// they are drawn; it is wide enough that the clipped line's pixels inside
// the area are the true line's.
constexpr double kGuard = 4096.0;

// Clips the segment a-b to the rectangle [x0, x1] x [y0, y1] (Liang-Barsky,
// in double); false when nothing of it lies inside.
bool clip_segment(PixelD& a, PixelD& b, double x0, double y0, double x1, double y1)
{
    double t0 = 0.0, t1 = 1.0;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - x0, x1 - a.x, a.y - y0, y1 - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) {
            if (t > t1) return false;
            if (t > t0) t0 = t;
        } else {
            if (t < t0) return false;
            if (t < t1) t1 = t;
        }
    }
    const PixelD start{a.x + t0 * dx, a.y + t0 * dy};
    b = {a.x + t1 * dx, a.y + t1 * dy};
    a = start;
    return true;
}

} // namespace

// Pixels that a float holds well are taken as they are (the surface's
// clipping is exact); a line reaching far beyond the window is worked out
// in double and clipped to the margin around the area first, so that
// neither the float rounding of its end points nor the int conversion can
// throw its visible part off.
bool segment_pixels(const SCALE& s, Area area, int x1, int y1, int x2, int y2, PixelSegment& out)
{
    const PixelF a = map_to_pixel(s, area, x1, y1);
    const PixelF b = map_to_pixel(s, area, x2, y2);
    if (pixel_exact(a.x) && pixel_exact(a.y) && pixel_exact(b.x) && pixel_exact(b.y)) {
        out = {line_pixel(a.x), line_pixel(a.y), line_pixel(b.x), line_pixel(b.y)};
        return true;
    }
    PixelD da = map_to_pixel_exact(s, area, x1, y1);
    PixelD db = map_to_pixel_exact(s, area, x2, y2);
    if (!std::isfinite(da.x) || !std::isfinite(da.y) || !std::isfinite(db.x) ||
        !std::isfinite(db.y))
        return false; // a window of zero size: nothing sensible to show
    if (!clip_segment(da, db, -kGuard, -kGuard, area.w + kGuard, area.h + kGuard)) return false;
    out = {static_cast<int>(da.x), static_cast<int>(da.y), static_cast<int>(db.x),
           static_cast<int>(db.y)};
    return true;
}

bool thing_centre(const SCALE& s, Area area, int x, int y, Pixel& out)
{
    const PixelF p = map_to_pixel(s, area, x, y);
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    out = {thing_pixel(p.x), thing_pixel(p.y)};
    // Symbols reach at most kSymbolReach from their centre.
    return out.x >= -kSymbolReach && out.y >= -kSymbolReach && out.x <= area.w + kSymbolReach &&
           out.y <= area.h + kSymbolReach;
}

int symbol_size(const SCALE& s)
{
    // The zoom never leaves 0.05-5.0 in a view; the guard keeps a window
    // that was never set up from dividing by zero.
    if (!(s.zoom > 0.01f)) return 1;
    return static_cast<int>(1.0f / s.zoom + 1.0f);
}

} // namespace geo
