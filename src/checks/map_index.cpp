#include "checks/map_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace checks {

MapIndex::MapIndex(const wad::Map& m) : map(m)
{
    const int n = map.lines.count();
    segments_.resize(static_cast<size_t>(n));
    seen_.assign(static_cast<size_t>(n), 0);
    int64_t min_x = std::numeric_limits<int64_t>::max(), min_y = min_x;
    int64_t max_x = std::numeric_limits<int64_t>::min(), max_y = max_x;
    for (int l = 0; l < n; ++l) {
        const wad::Linedef& line = map.lines[l];
        if (!map.has_ends(line)) continue;
        Segment& s = segments_[static_cast<size_t>(l)];
        const int front = map.sector_on(line, 0), back = map.sector_on(line, 1);
        s = {true,
             map.verts[line.from].x,
             map.verts[line.from].y,
             map.verts[line.to].x,
             map.verts[line.to].y,
             front >= 0 && front == back};
        min_x = std::min({min_x, s.x1, s.x2});
        min_y = std::min({min_y, s.y1, s.y2});
        max_x = std::max({max_x, s.x1, s.x2});
        max_y = std::max({max_y, s.y1, s.y2});
    }
    if (min_x > max_x) return; // no usable line: one empty cell
    origin_x_ = min_x;
    origin_y_ = min_y;
    const int64_t most_cells = std::max<int64_t>(4096, int64_t{4} * n);
    while (((max_x - min_x) / cell_ + 1) * ((max_y - min_y) / cell_ + 1) > most_cells) cell_ *= 2;
    columns_ = static_cast<int>((max_x - min_x) / cell_ + 1);
    rows_ = static_cast<int>((max_y - min_y) / cell_ + 1);
    cells_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), {});
    for (int l = 0; l < n; ++l) {
        const Segment& s = segments_[static_cast<size_t>(l)];
        if (!s.usable) continue;
        // Every cell of the line's box: a long diagonal line takes a few
        // cells more than it crosses, which only costs a few tests.
        const int c0 = column(static_cast<double>(std::min(s.x1, s.x2)));
        const int c1 = column(static_cast<double>(std::max(s.x1, s.x2)));
        const int r0 = row(static_cast<double>(std::min(s.y1, s.y2)));
        const int r1 = row(static_cast<double>(std::max(s.y1, s.y2)));
        const double dx = static_cast<double>(s.x2 - s.x1), dy = static_cast<double>(s.y2 - s.y1);
        const double length = std::hypot(dx, dy);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                // Leave out the cells of the box the line does not come near.
                const double cx = static_cast<double>(origin_x_ + int64_t{c} * cell_) + cell_ / 2.0;
                const double cy = static_cast<double>(origin_y_ + int64_t{r} * cell_) + cell_ / 2.0;
                if (length > 0) {
                    const double across = std::abs((cx - static_cast<double>(s.x1)) * dy -
                                                   (cy - static_cast<double>(s.y1)) * dx) /
                                          length;
                    if (across > cell_) continue;
                }
                cells_[static_cast<size_t>(r * columns_ + c)].push_back(l);
            }
    }
}

int MapIndex::column(double x) const
{
    const double c = std::floor((x - static_cast<double>(origin_x_)) / cell_);
    return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(columns_ - 1)));
}

int MapIndex::row(double y) const
{
    const double r = std::floor((y - static_cast<double>(origin_y_)) / cell_);
    return static_cast<int>(std::clamp(r, 0.0, static_cast<double>(rows_ - 1)));
}

int MapIndex::sector_of_side(int s) const
{
    return side_ok(s) ? map.sector_of(map.sides[s]) : -1;
}

int MapIndex::side_of_line(int l, int which) const
{
    return map.sidedef_on(map.lines[l], which);
}

int MapIndex::sector_at(double x, double y) const
{
    if (cells_.empty()) return -1;
    double nearest = std::numeric_limits<double>::infinity();
    int hit = -1;
    bool from_right = false;
    // The ray runs along one row of cells, from the point's column on.
    const int r = row(y);
    if (y < static_cast<double>(origin_y_) ||
        y > static_cast<double>(origin_y_ + int64_t{rows_} * cell_))
        return -1;
    for (int c = column(x); c < columns_; ++c) {
        for (int l : cells_[static_cast<size_t>(r * columns_ + c)]) {
            const Segment& s = segments_[static_cast<size_t>(l)];
            if (s.inside_one_sector) continue;
            const double y1 = static_cast<double>(s.y1), y2 = static_cast<double>(s.y2);
            // Half open, so that a ray through a vertex meets one of its lines.
            if ((y1 > y) == (y2 > y)) continue;
            const double t = (y - y1) / (y2 - y1);
            const double at = static_cast<double>(s.x1) + t * static_cast<double>(s.x2 - s.x1);
            if (at < x || at >= nearest) continue;
            nearest = at;
            hit = l;
            // A line going up has its front (right) side towards +x, so the
            // point, on the -x side, is behind it.
            from_right = y2 < y1;
        }
        // A line met in this column is nearer than any in the next ones.
        if (hit >= 0 && nearest <= static_cast<double>(origin_x_ + int64_t{c + 1} * cell_)) break;
    }
    if (hit < 0) return -1;
    return sector_of_side(side_of_line(hit, from_right ? 0 : 1));
}

} // namespace checks
