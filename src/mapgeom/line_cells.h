// The linedefs of a map by place, for one pass of the map checks over a map
// that stays as it is: square cells over the map's extent only, sized to
// the map (32 units, larger when its lines are long or spread far), each
// holding its linedefs' numbers and ends side by side, so that a ray or a
// box looks at the few lines near it and reads them in one sweep of
// memory.  Unlike geo::Grid it is built once and not kept up to date.
//
// It holds the same linedefs as the topology index's grid (both vertexes
// in range), and every cell a line touches has it; the memory is bounded
// by the number of linedefs, however long they are.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "wad/map.h"

namespace geo {

// The next number above `d` (zero or more), as std::nextafter(d, infinity)
// gives it but without its call: what a ray's visit gives back so that a
// walk of the cells goes on to a line met as near in the next one.
inline double just_past(double d)
{
    if (!(d < std::numeric_limits<double>::infinity())) return d;
    return std::bit_cast<double>(std::bit_cast<uint64_t>(d) + 1);
}

class LineCells {
public:
    // One line in one cell: its number and its two ends.
    struct Entry {
        int line;
        int16_t x1, y1, x2, y2;
    };

    LineCells() = default;
    explicit LineCells(const wad::Map& m);

    // Calls visit(line, entry) for each line in the cells a ray from
    // (x, y) in direction (dx, dy) passes through, nearest cell first (a
    // line may come more than once), but for those wholly on one side of
    // the ray's line; `visit` gives back how far along the
    // ray the nearest line met so far is (infinity for none), and the walk
    // ends once that lies within the cells walked.  As Grid::along_ray.
    template <typename Visit>
    void along_ray(double x, double y, double dx, double dy, Visit visit) const;

    // Calls visit(line) once for each line whose cells touch the box
    // [x0, x1] x [y0, y1] (and maybe a few more), in no set order.
    template <typename Visit>
    void in_box(double x0, double y0, double x1, double y1, Visit visit) const;

    // The cells that line `l` is in, and the lines of cell `c`.
    struct CellRange {
        const int* begin_;
        const int* end_;
        const int* begin() const { return begin_; }
        const int* end() const { return end_; }
    };
    struct EntryRange {
        const Entry* begin_;
        const Entry* end_;
        const Entry* begin() const { return begin_; }
        const Entry* end() const { return end_; }
    };
    CellRange cells_of(int l) const
    {
        if (l < 0 || static_cast<size_t>(l) + 1 >= first_cell_.size()) return {nullptr, nullptr};
        return {cell_ids_.data() + first_cell_[static_cast<size_t>(l)],
                cell_ids_.data() + first_cell_[static_cast<size_t>(l) + 1]};
    }
    EntryRange lines_in(int cell) const
    {
        return {entries_.data() + first_entry_[static_cast<size_t>(cell)],
                entries_.data() + first_entry_[static_cast<size_t>(cell) + 1]};
    }
    int cell_size() const { return size_; }

private:
    int size_ = 32;               // map units a side
    double per_cell_ = 1.0 / 32;  // cells a map unit: a power of two, exact
    int x0_ = 0, y0_ = 0;         // the map x and y of cell (0, 0)'s corner
    int columns_ = 0, rows_ = 0;  // none at all for a map without lines
    std::vector<int> first_cell_; // per line, into cell_ids_; one more at the end
    std::vector<int> cell_ids_;
    std::vector<int> first_entry_; // per cell, into entries_; one more at the end
    std::vector<Entry> entries_;
    mutable std::vector<uint32_t> seen_; // per line: the box look it was last met in
    mutable uint32_t look_ = 0;

    int column(double x) const { return place(x, x0_, columns_); }
    int row(double y) const { return place(y, y0_, rows_); }
    int place(double v, int origin, int count) const
    {
        const double c = (v - origin) * per_cell_;
        if (!(c >= 0)) return 0; // before the first (or NaN)
        return c < count ? static_cast<int>(c) : count - 1;
    }
    double edge_x(int c) const { return static_cast<double>(x0_) + double(c) * size_; }
    double edge_y(int r) const { return static_cast<double>(y0_) + double(r) * size_; }
};

template <typename Visit>
void LineCells::along_ray(double x, double y, double dx, double dy, Visit visit) const
{
    if (columns_ == 0) return;
    constexpr double kNever = std::numeric_limits<double>::infinity();
    constexpr double kCorner = 1e-7; // map units along the ray
    const double lo_x = edge_x(0), hi_x = edge_x(columns_), lo_y = edge_y(0), hi_y = edge_y(rows_);
    // How far along the ray a unit of x (or y) is.
    const double per_x = dx != 0 ? 1 / dx : kNever, per_y = dy != 0 ? 1 / dy : kNever;
    double enter = 0;
    if (x < lo_x || x > hi_x || y < lo_y || y > hi_y) {
        // A ray from outside the cells starts where it enters them.
        double leave = kNever;
        for (const auto& [p, d, per, lo, hi] : {std::array<double, 5>{x, dx, per_x, lo_x, hi_x},
                                                std::array<double, 5>{y, dy, per_y, lo_y, hi_y}}) {
            if (d == 0) {
                if (p < lo || p > hi) return;
                continue;
            }
            const double a = (lo - p) * per, b = (hi - p) * per;
            enter = std::max(enter, std::min(a, b));
            leave = std::min(leave, std::max(a, b));
        }
        if (enter > leave) return;
    }
    int c = column(x + dx * enter), r = row(y + dy * enter);
    const int step_c = dx > 0 ? 1 : -1, step_r = dy > 0 ? 1 : -1;
    // Where the ray leaves the cell's column and row, and how far a whole
    // cell is.
    double out_x = dx != 0 ? (edge_x(c + (dx > 0)) - x) * per_x : kNever;
    double out_y = dy != 0 ? (edge_y(r + (dy > 0)) - y) * per_y : kNever;
    const double cell_x = dx != 0 ? size_ * std::abs(per_x) : kNever;
    const double cell_y = dy != 0 ? size_ * std::abs(per_y) : kNever;
    double nearest = kNever;
    // A line wholly on one side of the ray's line cannot meet it: most of
    // a cell's lines are passed over so, in this one short loop.
    const auto visit_cell = [&](int cell) {
        for (const Entry& e : lines_in(cell)) {
            const double o1 = dx * (e.y1 - y) - dy * (e.x1 - x);
            const double o2 = dx * (e.y2 - y) - dy * (e.x2 - x);
            if (o1 * o2 > 0) continue;
            nearest = visit(e.line, e);
        }
    };
    for (;;) {
        visit_cell(r * columns_ + c);
        if (nearest <= std::min(out_x, out_y)) return;
        if (std::abs(out_x - out_y) <= kCorner) {
            // Through a corner (as a ray through a vertex on the cells'
            // lattice goes): the two cells it touches only there too.
            for (const auto& [side_c, side_r] :
                 {std::pair{c + step_c, r}, std::pair{c, r + step_r}})
                if (side_c >= 0 && side_c < columns_ && side_r >= 0 && side_r < rows_)
                    visit_cell(side_r * columns_ + side_c);
            c += step_c;
            r += step_r;
            out_x += cell_x;
            out_y += cell_y;
        } else if (out_x < out_y) {
            c += step_c;
            out_x += cell_x;
        } else {
            r += step_r;
            out_y += cell_y;
        }
        if (c < 0 || c >= columns_ || r < 0 || r >= rows_) return;
    }
}

template <typename Visit>
void LineCells::in_box(double x0, double y0, double x1, double y1, Visit visit) const
{
    if (columns_ == 0) return;
    if (std::max(x0, x1) < edge_x(0) || std::min(x0, x1) > edge_x(columns_) ||
        std::max(y0, y1) < edge_y(0) || std::min(y0, y1) > edge_y(rows_))
        return;
    if (++look_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        look_ = 1;
    }
    const int c0 = column(std::min(x0, x1)), c1 = column(std::max(x0, x1));
    const int r0 = row(std::min(y0, y1)), r1 = row(std::max(y0, y1));
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            for (const Entry& e : lines_in(r * columns_ + c)) {
                uint32_t& seen = seen_[static_cast<size_t>(e.line)];
                if (seen == look_) continue;
                seen = look_;
                visit(e.line);
            }
}

} // namespace geo
