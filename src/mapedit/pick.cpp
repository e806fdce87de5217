// Finding what lies at a point of the map, in map units.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "mapedit/mapedit.h"

namespace shape {

namespace {

struct Point {
    double x, y;
};

Point at(const wad::Map& m, int v)
{
    return {double(m.verts[v].x), double(m.verts[v].y)};
}

// Distance from p to segment a-b, and where along it the nearest point lies.
double segment_distance(Point p, Point a, Point b, double& t)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// A ray cast from the point toward +x meets the map's lines; the nearest
// meeting point either lies inside one linedef or is a vertex position.
struct Crossing {
    double x = 0;
    int line = -1;       // the linedef met inside
    bool vertex = false; // met at a vertex position (x, y) instead
};

// Of the linedefs ending at vertex position `v`, the one that bounds the
// region the ray comes from: the first met turning counterclockwise from
// the ray's way back (-x).  That region lies clockwise of the linedef as
// seen from v, which is the linedef's front when it leaves v.
int sector_at_vertex(const wad::Map& m, Point v)
{
    double best_turn = 0;
    int best = -1;
    int best_side = 0;
    for (int i = 0; i < m.lines.count(); ++i) {
        const wad::Linedef& l = m.lines[i];
        if (!m.has_ends(l)) continue;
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

int nearest_vertex(const wad::Map& m, double x, double y, double max_dist)
{
    int best = -1;
    double best_dist = max_dist;
    for (int v = 0; v < m.verts.count(); ++v) {
        const double d = std::hypot(m.verts[v].x - x, m.verts[v].y - y);
        if (d < best_dist || (best == -1 && d <= best_dist)) {
            best = v;
            best_dist = d;
        }
    }
    return best;
}

int nearest_linedef(const wad::Map& m, double x, double y, double max_dist, double* t)
{
    int best = -1;
    double best_dist = max_dist, best_t = 0;
    for (int i = 0; i < m.lines.count(); ++i) {
        const wad::Linedef& l = m.lines[i];
        if (!m.has_ends(l)) continue;
        double along = 0;
        const double d = segment_distance({x, y}, at(m, l.from), at(m, l.to), along);
        if (d < best_dist || (best == -1 && d <= best_dist)) {
            best = i;
            best_dist = d;
            best_t = along;
        }
    }
    if (t && best != -1) *t = best_t;
    return best;
}

int side_of(const wad::Map& m, int line, double x, double y)
{
    const wad::Linedef& l = m.lines[line];
    const Point a = at(m, l.from), b = at(m, l.to);
    // Map y grows upward: the front is on the right, where the cross
    // product of the line and the point is negative.
    const double cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
    return cross > 0 ? 1 : 0;
}

int sector_at(const wad::Map& m, double x, double y)
{
    const Point p{x, y};
    for (const wad::Linedef& l : m.lines) {
        if (!m.has_ends(l)) continue;
        double t = 0;
        if (segment_distance(p, at(m, l.from), at(m, l.to), t) <= 1e-9)
            return m.sector_on(l, l.side_idx != wad::kNoIndex ? 0 : 1);
    }

    Crossing nearest;
    bool found = false;
    const auto offer = [&](double cx, int line, bool vertex) {
        if (cx <= x || (found && cx >= nearest.x)) return;
        nearest = {cx, line, vertex};
        found = true;
    };
    for (int i = 0; i < m.lines.count(); ++i) {
        const wad::Linedef& l = m.lines[i];
        if (!m.has_ends(l)) continue;
        const Point a = at(m, l.from), b = at(m, l.to);
        if (a.y == b.y) {
            // Along the ray: met first at its nearer end, a vertex.
            if (a.y == y) offer(std::min(a.x, b.x), i, true);
            continue;
        }
        if (y < std::min(a.y, b.y) || y > std::max(a.y, b.y)) continue;
        if (y == a.y)
            offer(a.x, i, true);
        else if (y == b.y)
            offer(b.x, i, true);
        else
            offer(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y), i, false);
    }
    if (!found) return -1;
    if (nearest.vertex) return sector_at_vertex(m, {nearest.x, y});
    return m.sector_on(m.lines[nearest.line], side_of(m, nearest.line, x, y));
}

int new_vertex_slot(const wad::Map& m)
{
    int highest = -1;
    for (const wad::Linedef& l : m.lines) highest = std::max({highest, int{l.from}, int{l.to}});
    return std::clamp(highest + 1, 0, m.verts.count());
}

int lines_at_vertex(const wad::Map& m, int v)
{
    int count = 0;
    for (const wad::Linedef& l : m.lines) count += (l.from == v || l.to == v);
    return count;
}

std::vector<int> vertexes_of_sector(const wad::Map& m, int s)
{
    std::vector<int> out;
    for (const wad::Linedef& l : m.lines) {
        if (m.sector_on(l, 0) != s && m.sector_on(l, 1) != s) continue;
        out.push_back(l.from);
        out.push_back(l.to);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

} // namespace shape
