#include "checks/map_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace checks {

MapIndex::MapIndex(const wad::Map& m) : map(m), topology_(m)
{
    const int n = map.lines.count();
    segments_.resize(static_cast<size_t>(n));
    for (int l = 0; l < n; ++l) {
        const wad::Linedef& line = map.lines[l];
        if (!vertex_ok(line.from) || !vertex_ok(line.to)) continue;
        const int front = sector_of_side(line.side_idx), back = sector_of_side(line.side2_idx);
        segments_[static_cast<size_t>(l)] = {true,
                                             map.verts[line.from].x,
                                             map.verts[line.from].y,
                                             map.verts[line.to].x,
                                             map.verts[line.to].y,
                                             front >= 0 && front == back};
    }
}

int MapIndex::sector_of_side(int s) const
{
    if (!side_ok(s)) return -1;
    const int sector = map.sides[s].sect_idx;
    return sector_ok(sector) ? sector : -1;
}

int MapIndex::side_of_line(int l, int which) const
{
    const wad::Linedef& line = map.lines[l];
    const int s = which == 0 ? line.side_idx : line.side2_idx;
    return side_ok(s) ? s : -1;
}

int MapIndex::sector_at(double x, double y) const
{
    const geo::Grid& grid = topology_.line_grid();
    double nearest = std::numeric_limits<double>::infinity();
    int hit = -1;
    bool from_right = false;
    // The ray runs along one row of cells, from the point's column on.
    if (y < geo::Grid::edge(0) || y > geo::Grid::edge(geo::Grid::kSide)) return -1;
    const int r = geo::Grid::row(y);
    for (int c = geo::Grid::column(x); c < geo::Grid::kSide; ++c) {
        for (int l : grid.cell(c, r)) {
            const Segment& s = segments_[static_cast<size_t>(l)];
            if (s.inside_one_sector) continue;
            const double y1 = static_cast<double>(s.y1), y2 = static_cast<double>(s.y2);
            // Half open, so that a ray through a vertex meets one of its lines.
            if ((y1 > y) == (y2 > y)) continue;
            const double t = (y - y1) / (y2 - y1);
            const double at = static_cast<double>(s.x1) + t * static_cast<double>(s.x2 - s.x1);
            if (at < x || at > nearest || (at == nearest && l > hit)) continue;
            nearest = at;
            hit = l;
            // A line going up has its front (right) side towards +x, so the
            // point, on the -x side, is behind it.
            from_right = y2 < y1;
        }
        // A line met in this column is nearer than any in the next ones.
        if (hit >= 0 && nearest < geo::Grid::edge(c + 1)) break;
    }
    if (hit < 0) return -1;
    return sector_of_side(side_of_line(hit, from_right ? 0 : 1));
}

} // namespace checks
