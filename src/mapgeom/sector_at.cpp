// The ray cast from the point toward +x walks the lines by place from the
// point on, and stops at the cell that holds the nearest meeting: a line
// met further on cannot be nearer.
#include "mapgeom/sector_at.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "mapgeom/segment.h"

namespace geo {

namespace {

Point at(const wad::Map& m, int v)
{
    return {double(m.verts[v].x), double(m.verts[v].y)};
}

// How near a point must lie to a linedef to be on it.
constexpr double kOnLine = 1e-9;

// A linedef with the same sector on both sides.
bool inner_line(const wad::Map& m, int line)
{
    const int front = m.sector_on(m.lines[line], 0);
    return front >= 0 && front == m.sector_on(m.lines[line], 1);
}

// The linedefs by place the lookup looks in: the topology index's grid,
// or the lines by place of a pass of the checks.  Either way a line comes
// to a visit of the lines near a place once.
struct ByGrid {
    const Grid& grid;
    template <typename Visit>
    void in_box(double x0, double y0, double x1, double y1, Visit visit) const
    {
        grid.in_box(x0, y0, x1, y1, visit);
    }
    template <typename Visit>
    void along_ray(double x, double y, Visit visit) const
    {
        grid.along_ray(x, y, 1, 0, visit);
    }
};
struct ByCells {
    const LineCells& cells;
    template <typename Visit>
    void in_box(double x0, double y0, double x1, double y1, Visit visit) const
    {
        cells.in_box(x0, y0, x1, y1, visit);
    }
    template <typename Visit>
    void along_ray(double x, double y, Visit visit) const
    {
        cells.along_ray(x, y, 1, 0, [&](int l, const LineCells::Entry&) { return visit(l); });
    }
};

// The linedefs the lookup counts: those near (x, y), in increasing number.
template <typename Lines>
std::vector<int> lines_near(const wad::Map& m, const Lines& t, double x, double y, double reach,
                            InnerLines inner)
{
    std::vector<int> lines;
    t.in_box(x - reach, y - reach, x + reach, y + reach, [&](int l) {
        if (inner == InnerLines::Count || !inner_line(m, l)) lines.push_back(l);
    });
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The nearest meeting point of the ray lies either inside one linedef or
// at a vertex position.
struct Crossing {
    double x = 0;
    int line = -1;       // the linedef met inside
    bool vertex = false; // met at a vertex position (x, y) instead
};

// Of the linedefs ending at vertex position `v`, the one that bounds the
// region the ray comes from: the first met turning counterclockwise from
// the ray's way back (-x).  That region lies clockwise of the linedef as
// seen from v, which is the linedef's front when it leaves v.
template <typename Lines>
int sector_at_vertex(const wad::Map& m, const Lines& t, Point v, InnerLines inner)
{
    double best_turn = 0;
    int best = -1;
    int best_side = 0;
    for (int i : lines_near(m, t, v.x, v.y, 0.5, inner)) {
        const wad::Linedef& l = m.lines[i];
        const Point a = at(m, l.from), b = at(m, l.to);
        for (int leaves = 0; leaves < 2; ++leaves) {
            const Point here = leaves ? a : b, there = leaves ? b : a;
            if (here.x != v.x || here.y != v.y) continue;
            const double dx = there.x - v.x, dy = there.y - v.y;
            if (dx == 0 && dy == 0) continue;
            // Counterclockwise from (-1, 0): atan2(cross, dot).
            double turn = std::atan2(-dy, -dx);
            if (turn <= 0) turn += 2 * std::numbers::pi;
            if (best == -1 || turn < best_turn) {
                best_turn = turn;
                best = i;
                best_side = leaves ? 0 : 1;
            }
        }
    }
    return best == -1 ? -1 : m.sector_on(m.lines[best], best_side);
}

} // namespace

int side_of(const wad::Map& m, int line, double x, double y)
{
    const wad::Linedef& l = m.lines[line];
    const Point a = at(m, l.from), b = at(m, l.to);
    // Map y grows upward: the front is on the right, where the cross
    // product of the line and the point is negative.
    const double cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
    return cross > 0 ? 1 : 0;
}

namespace {

// The ray walks the lines by place to +x and stops once the nearest
// meeting lies within what it walked: a line met further on cannot be
// nearer, and one met as near is offered too (ties go to the lower number
// whatever the order the lines come in).
template <typename Lines>
int sector_at_in(const wad::Map& m, const Lines& t, double x, double y, InnerLines inner)
{
    const Point p{x, y};
    for (int i : lines_near(m, t, x, y, 1e-6, inner)) {
        const wad::Linedef& l = m.lines[i];
        double along = 0;
        if (segment_distance(p, at(m, l.from), at(m, l.to), along) <= kOnLine)
            return m.sector_on(l, m.sides.has(l.side_idx) ? 0 : 1);
    }

    Crossing nearest;
    bool found = false;
    double reach = std::numeric_limits<double>::infinity();
    const auto offer = [&](double cx, int line, bool vertex) {
        if (cx <= x) return;
        // Of two met as near, the lower-numbered.
        if (found && (cx > nearest.x || (cx == nearest.x && line > nearest.line))) return;
        nearest = {cx, line, vertex};
        found = true;
        // Just past it, so that a line met as near in the next cell counts.
        reach = just_past(cx - x);
    };
    t.along_ray(x, y, [&](int i) {
        if (inner == InnerLines::PassThrough && inner_line(m, i)) return reach;
        const wad::Linedef& l = m.lines[i];
        const Point a = at(m, l.from), b = at(m, l.to);
        if (a.y == b.y) {
            // Along the ray: met first at its nearer end, a vertex.
            if (a.y == y) offer(std::min(a.x, b.x), i, true);
            return reach;
        }
        if (y < std::min(a.y, b.y) || y > std::max(a.y, b.y)) return reach;
        if (y == a.y)
            offer(a.x, i, true);
        else if (y == b.y)
            offer(b.x, i, true);
        else
            offer(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y), i, false);
        return reach;
    });
    if (!found) return -1;
    if (nearest.vertex) return sector_at_vertex(m, t, {nearest.x, y}, inner);
    return m.sector_on(m.lines[nearest.line], side_of(m, nearest.line, x, y));
}

} // namespace

int sector_at(const wad::Map& m, const Topology& t, double x, double y, InnerLines inner)
{
    return sector_at_in(m, ByGrid{t.line_grid()}, x, y, inner);
}

int sector_at(const wad::Map& m, const LineCells& cells, double x, double y, InnerLines inner)
{
    return sector_at_in(m, ByCells{cells}, x, y, inner);
}

} // namespace geo
