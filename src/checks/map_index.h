// What the checks look things up in: which references of the map are valid
// (a map checked as it was read may have any number out of range), each
// linedef's ends, and a grid of the linedefs by map block, so that finding
// the lines near a place or a line costs the lines there, not every line.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "wad/map.h"

namespace checks {

// A linedef as the geometry checks see it: both ends valid, or not used.
struct Segment {
    bool usable = false;
    int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Both sides in the same sector: the line parts no sectors (mappers
    // draw such lines inside a sector for effects), so a look for the
    // sector of a place passes through it.
    bool inside_one_sector = false;
};

class MapIndex {
public:
    explicit MapIndex(const wad::Map& map);

    const wad::Map& map;

    bool vertex_ok(int v) const { return map.verts.has(v); }
    bool side_ok(int s) const { return map.sides.has(s); }
    bool sector_ok(int s) const { return map.sects.has(s); }
    // The sector of sidedef `s`, -1 when the sidedef or its sector is bad.
    int sector_of_side(int s) const;
    // The front (0) or back (1) sidedef of linedef `l`, -1 for none or bad.
    int side_of_line(int l, int which) const;
    const Segment& segment(int l) const { return segments_[static_cast<size_t>(l)]; }

    // The sector the map point (x, y) lies in, from the nearest linedef a
    // ray from it to +x meets: the sector of that linedef's side facing the
    // point; -1 when the ray meets none or that side has no sector (outside
    // the map).  Lines inside one sector are passed through.
    int sector_at(double x, double y) const;
    // Calls `visit(l)` once for each usable linedef whose grid cells touch
    // the box [x0, x1] x [y0, y1] (and maybe a few more).
    template <typename Visit>
    void lines_in_box(double x0, double y0, double x1, double y1, Visit visit) const;

    // Calls `visit(l)` once for each usable linedef in the cells a ray from
    // (x, y) in direction (dx, dy) passes through, nearest cell first;
    // `visit` gives back how far along the ray the nearest line met so far
    // is (infinity for none), and the walk ends once that lies within the
    // cells walked.
    template <typename Visit>
    void lines_along_ray(double x, double y, double dx, double dy, Visit visit) const;

    // The cells of the grid, for the crossing check's pass over them.
    const std::vector<std::vector<int>>& cells() const { return cells_; }

private:
    std::vector<Segment> segments_;
    // Map units: half a blockmap block, or more for a map whose few lines
    // lie far apart, so that the grid has no more cells than lines to speak of.
    int cell_ = 64;
    int64_t origin_x_ = 0, origin_y_ = 0;
    int columns_ = 1, rows_ = 1;
    std::vector<std::vector<int>> cells_;
    mutable std::vector<uint32_t> seen_; // per linedef: the visit it was last seen in
    mutable uint32_t visit_ = 0;

    int column(double x) const;
    int row(double y) const;
};

template <typename Visit>
void MapIndex::lines_in_box(double x0, double y0, double x1, double y1, Visit visit) const
{
    if (++visit_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        visit_ = 1;
    }
    const int c0 = column(x0), c1 = column(x1), r0 = row(y0), r1 = row(y1);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            for (int l : cells_[static_cast<size_t>(r * columns_ + c)]) {
                if (seen_[static_cast<size_t>(l)] == visit_) continue;
                seen_[static_cast<size_t>(l)] = visit_;
                visit(l);
            }
}

template <typename Visit>
void MapIndex::lines_along_ray(double x, double y, double dx, double dy, Visit visit) const
{
    if (cells_.empty()) return;
    if (++visit_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        visit_ = 1;
    }
    constexpr double kNever = std::numeric_limits<double>::infinity();
    int c = column(x), r = row(y);
    const int step_c = dx > 0 ? 1 : -1, step_r = dy > 0 ? 1 : -1;
    // How far along the ray it leaves the cell's column and row, and how
    // far a whole cell is.
    const double edge_x = static_cast<double>(origin_x_ + int64_t{c + (dx > 0)} * cell_);
    const double edge_y = static_cast<double>(origin_y_ + int64_t{r + (dy > 0)} * cell_);
    double out_x = dx != 0 ? (edge_x - x) / dx : kNever,
           out_y = dy != 0 ? (edge_y - y) / dy : kNever;
    const double cell_x = dx != 0 ? cell_ / std::abs(dx) : kNever;
    const double cell_y = dy != 0 ? cell_ / std::abs(dy) : kNever;
    double nearest = kNever;
    for (;;) {
        for (int l : cells_[static_cast<size_t>(r * columns_ + c)]) {
            if (seen_[static_cast<size_t>(l)] == visit_) continue;
            seen_[static_cast<size_t>(l)] = visit_;
            nearest = visit(l);
        }
        if (nearest <= std::min(out_x, out_y)) return;
        if (out_x < out_y) {
            c += step_c;
            out_x += cell_x;
        } else {
            r += step_r;
            out_y += cell_y;
        }
        if (c < 0 || c >= columns_ || r < 0 || r >= rows_) return;
    }
}

} // namespace checks
