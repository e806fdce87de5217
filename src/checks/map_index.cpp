#include "checks/map_index.h"

#include "mapgeom/sector_at.h"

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
    return geo::sector_at(map, topology_, x, y, geo::InnerLines::PassThrough);
}

} // namespace checks
