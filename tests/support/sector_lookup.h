// Looking at a map's geometry the plain way, for tests that judge what an
// edit of the shape left: which sector holds a point (by the wall nearest
// it, not by the ray cast the editor uses), whether every sector's sides
// close into loops, and whether two linedefs cross.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "wad/map.h"

namespace fixture {

// The sector on the side of the linedef nearest (x, y) that faces it, -1
// when that linedef has no side there (the void).  Right for any point
// whose nearest wall point lies inside a linedef, not at a vertex.
inline int sector_by_nearest_wall(const wad::Map& m, double x, double y)
{
    double best = INFINITY;
    int line = -1;
    bool on_right = false;
    for (int i = 0; i < m.lines.count(); ++i) {
        const wad::Linedef& l = m.lines[i];
        const double ax = m.verts[l.from].x, ay = m.verts[l.from].y;
        const double bx = m.verts[l.to].x, by = m.verts[l.to].y;
        const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
        if (len2 == 0) continue;
        const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0, 1.0);
        const double d = std::hypot(x - (ax + t * dx), y - (ay + t * dy));
        if (d < best) {
            best = d;
            line = i;
            on_right = dx * (y - ay) - dy * (x - ax) < 0; // map y grows upward
        }
    }
    if (line < 0) return -1;
    const int side = m.sidedef_on(m.lines[line], on_right ? 0 : 1);
    if (side < 0) return -1;
    return m.sides[side].sect_idx;
}

// "" when at every vertex as many sides of each sector arrive as leave
// (each side taken the way that keeps its sector on its right), else the
// first sector that is left open.
inline std::string open_sector(const wad::Map& m)
{
    std::map<std::pair<int, int>, int> balance; // (sector, vertex) -> leaving minus arriving
    for (const wad::Linedef& l : m.lines) {
        if (l.side_idx != wad::kNoIndex) {
            const int k = m.sides[l.side_idx].sect_idx;
            ++balance[{k, l.from}];
            --balance[{k, l.to}];
        }
        if (l.side2_idx != wad::kNoIndex) {
            const int k = m.sides[l.side2_idx].sect_idx;
            ++balance[{k, l.to}];
            --balance[{k, l.from}];
        }
    }
    for (const auto& [where, count] : balance)
        if (count != 0)
            return "sector " + std::to_string(where.first) + " is open at vertex " +
                   std::to_string(where.second);
    return "";
}

// "" when no two linedefs cross or touch away from a shared vertex, else
// the first pair.
inline std::string crossing_lines(const wad::Map& m)
{
    const auto cross = [](double ox, double oy, double ax, double ay, double bx, double by) {
        return (ax - ox) * (by - oy) - (ay - oy) * (bx - ox);
    };
    for (int i = 0; i < m.lines.count(); ++i)
        for (int j = i + 1; j < m.lines.count(); ++j) {
            const wad::Linedef &a = m.lines[i], &b = m.lines[j];
            if (a.from == b.from || a.from == b.to || a.to == b.from || a.to == b.to) continue;
            const wad::Vertex p = m.verts[a.from], q = m.verts[a.to], r = m.verts[b.from],
                              s = m.verts[b.to];
            const double d1 = cross(p.x, p.y, q.x, q.y, r.x, r.y),
                         d2 = cross(p.x, p.y, q.x, q.y, s.x, s.y);
            const double d3 = cross(r.x, r.y, s.x, s.y, p.x, p.y),
                         d4 = cross(r.x, r.y, s.x, s.y, q.x, q.y);
            if (((d1 > 0) != (d2 > 0) || d1 == 0 || d2 == 0) &&
                ((d3 > 0) != (d4 > 0) || d3 == 0 || d4 == 0)) {
                // Touching counts only when the touching end lies on the other segment.
                const auto on = [](wad::Vertex e, wad::Vertex u, wad::Vertex v) {
                    return e.x >= std::min(u.x, v.x) && e.x <= std::max(u.x, v.x) &&
                           e.y >= std::min(u.y, v.y) && e.y <= std::max(u.y, v.y);
                };
                const bool proper = d1 * d2 < 0 && d3 * d4 < 0;
                const bool touch = (d1 == 0 && on(r, p, q)) || (d2 == 0 && on(s, p, q)) ||
                                   (d3 == 0 && on(p, r, s)) || (d4 == 0 && on(q, r, s));
                if (proper || touch)
                    return "linedefs " + std::to_string(i) + " and " + std::to_string(j) + " cross";
            }
        }
    return "";
}

} // namespace fixture
