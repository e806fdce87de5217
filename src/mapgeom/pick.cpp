/*
 * Finds the vertex or linedef nearest a point, within a reach. PickSpace decides whether distances
 * are in map units or pixels, and the point and reach must be given in that same measure. The
 * reach becomes a map box, the topology's grid offers the records near it, and each is placed in
 * the space and measured exactly.
 */
#include "mapgeom/pick.h"

#include <cmath>

namespace geo {

namespace {

// The whole plane, for a window that says nothing of where its pixels lie.
PickSpace::Box everywhere()
{
    return {-65536.0, -65536.0, 65536.0, 65536.0};
}

// Of two within reach, the nearer; of two as near, the lower number.
struct Best {
    double reach;
    int found = -1;
    double distance = 0;

    bool offer(int i, double d)
    {
        // Written as a negation so that a NaN distance is refused too; one exactly at the reach
        // counts.
        if (!(d <= reach)) return false;
        // The grid visits in no set order, so ties go by number: 7 and 4 at equal distance give 4
        // whichever comes first.
        if (found >= 0 && (d > distance || (d == distance && i > found))) return false;
        found = i;
        distance = d;
        return true;
    }
};

} // namespace

PickSpace PickSpace::pixels(const SCALE& s, Area a)
{
    PickSpace space;
    space.pixels_ = true;
    space.window_ = s;
    space.area_ = a;
    return space;
}

Point PickSpace::place(int x, int y) const
{
    if (!pixels_) return {double(x), double(y)};
    const PixelD p = map_to_pixel_exact(window_, area_, x, y);
    return {p.x, p.y};
}

PickSpace::Box PickSpace::map_box(Point p, double reach) const
{
    if (!pixels_) return {p.x - reach, p.y - reach, p.x + reach, p.y + reach};
    const double sx = window_.sx, sy = window_.sy, bx = window_.bx, by = window_.by;
    // The pixel transform's inverse at the reach's two ends on each axis.
    const double xa = sx + (p.x - reach) / area_.w * (bx - sx);
    const double xb = sx + (p.x + reach) / area_.w * (bx - sx);
    // Pixel y grows downwards from the window's top, hence the subtraction from `by`.
    const double ya = by - (p.y - reach) / area_.h * (by - sy);
    const double yb = by - (p.y + reach) / area_.h * (by - sy);
    // An area without width or height divides by zero above; the search then takes in the whole
    // plane.
    if (!std::isfinite(xa) || !std::isfinite(xb) || !std::isfinite(ya) || !std::isfinite(yb))
        return everywhere();
    // A unit more, against the rounding of the transform's two ways.
    return {std::min(xa, xb) - 1, std::min(ya, yb) - 1, std::max(xa, xb) + 1, std::max(ya, yb) + 1};
}

int nearest_vertex(const wad::Map& m, const Topology& t, const PickSpace& space, Point p,
                   double reach, int except)
{
    Best best{reach};
    const PickSpace::Box box = space.map_box(p, reach);
    t.vertex_grid().in_box(box.x0, box.y0, box.x1, box.y1, [&](int v) {
        if (v == except || !m.verts.has(v)) return;
        const Point q = space.place(m.verts[v].x, m.verts[v].y);
        best.offer(v, std::hypot(q.x - p.x, q.y - p.y));
    });
    return best.found;
}

int nearest_linedef(const wad::Map& m, const Topology& t, const PickSpace& space, Point p,
                    double reach, double* along)
{
    Best best{reach};
    double best_t = 0;
    const PickSpace::Box box = space.map_box(p, reach);
    t.line_grid().in_box(box.x0, box.y0, box.x1, box.y1, [&](int l) {
        if (!m.lines.has(l)) return;
        const wad::Linedef& line = m.lines[l];
        if (!m.has_ends(line)) return;
        const Point a = space.place(m.verts[line.from].x, m.verts[line.from].y);
        const Point b = space.place(m.verts[line.to].x, m.verts[line.to].y);
        double on = 0;
        // Updated only when the line is accepted, so best_t belongs to best.found.
        if (best.offer(l, segment_distance(p, a, b, on))) best_t = on;
    });
    // With no line in reach, `*along` keeps the caller's value.
    if (along && best.found >= 0) *along = best_t;
    return best.found;
}

} // namespace geo
