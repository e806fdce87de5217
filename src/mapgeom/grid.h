// A grid of the map's plane in cells of two blockmap blocks, each cell
// holding the numbers of the records (linedefs, or vertexes) that lie in or
// near it, in increasing number.  The cells cover the whole 16-bit plane,
// so that a record moved anywhere a map can hold it has its cells, and a
// grid kept up to date by edits is the grid built afresh.  Finding what
// lies near a place then costs the records there, not every record.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace geo {

class Grid {
public:
    static constexpr int kCell = 256;           // map units
    static constexpr int kSide = 65536 / kCell; // cells across the plane
    static constexpr int kOrigin = -32768;      // map x and y of cell (0, 0)

    // A linedef from (x1, y1) to (x2, y2): in every cell of its box that it
    // comes near.  A point: in its own cell.
    void add_segment(int id, int x1, int y1, int x2, int y2);
    void remove_segment(int id, int x1, int y1, int x2, int y2);
    void add_point(int id, int x, int y);
    void remove_point(int id, int x, int y);
    // A record was inserted at `id` (every number from it on moves up one),
    // or removed (every number after it moves down one); the one removed
    // has been taken out already.
    void inserted(int id);
    void removed(int id);

    // Calls visit(id) once for each record whose cells touch the box
    // [x0, x1] x [y0, y1] (and maybe a few more), in no set order.
    template <typename Visit>
    void in_box(double x0, double y0, double x1, double y1, Visit visit) const;

    // Calls visit(id) once for each record in the cells a ray from (x, y)
    // in direction (dx, dy) passes through, nearest cell first; `visit`
    // gives back how far along the ray the nearest record met so far is
    // (infinity for none), and the walk ends once that lies within the
    // cells walked.
    template <typename Visit>
    void along_ray(double x, double y, double dx, double dy, Visit visit) const;

    // The cells, row by row from the bottom, each in increasing number;
    // none at all until a record is added.
    const std::vector<std::vector<int>>& cells() const { return cells_; }
    const std::vector<int>& cell(int column, int row) const
    {
        static const std::vector<int> none;
        if (cells_.empty()) return none;
        return cells_[static_cast<size_t>(row) * kSide + static_cast<size_t>(column)];
    }
    static int column(double x) { return place(x); }
    static int row(double y) { return place(y); }
    // Map x (or y) where column (or row) c starts.
    static double edge(int c) { return static_cast<double>(kOrigin + c * kCell); }

    // The same records in the same cells.
    bool operator==(const Grid& other) const;

private:
    std::vector<std::vector<int>> cells_;
    // Above every number in the cells: a record inserted or removed there,
    // the last as a rule, moves no number.
    int above_ = 0;
    mutable std::vector<uint32_t> seen_; // per record: the visit it was last seen in
    mutable uint32_t visit_ = 0;

    static int place(double v)
    {
        if (!(v == v)) return 0; // NaN
        const double c = std::floor((v - kOrigin) / kCell);
        return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(kSide - 1)));
    }
    // The cell to add to or take from, the cells made on the first use.
    std::vector<int>& cell_at(int column, int row)
    {
        if (cells_.empty()) cells_.resize(static_cast<size_t>(kSide) * kSide);
        return cells_[static_cast<size_t>(row) * kSide + static_cast<size_t>(column)];
    }
    // Starts a visit; false for a record seen in it already.
    void begin_visit() const;
    bool first_sight(int id) const
    {
        if (static_cast<size_t>(id) >= seen_.size()) seen_.resize(static_cast<size_t>(id) + 1, 0);
        if (seen_[static_cast<size_t>(id)] == visit_) return false;
        seen_[static_cast<size_t>(id)] = visit_;
        return true;
    }
    template <typename Change>
    void each_cell_of(int x1, int y1, int x2, int y2, Change change);
};

template <typename Visit>
void Grid::in_box(double x0, double y0, double x1, double y1, Visit visit) const
{
    begin_visit();
    const int c0 = column(std::min(x0, x1)), c1 = column(std::max(x0, x1));
    const int r0 = row(std::min(y0, y1)), r1 = row(std::max(y0, y1));
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            for (int id : cell(c, r))
                if (first_sight(id)) visit(id);
}

template <typename Visit>
void Grid::along_ray(double x, double y, double dx, double dy, Visit visit) const
{
    begin_visit();
    constexpr double kNever = std::numeric_limits<double>::infinity();
    int c = column(x), r = row(y);
    const int step_c = dx > 0 ? 1 : -1, step_r = dy > 0 ? 1 : -1;
    // How far along the ray it leaves the cell's column and row, and how
    // far a whole cell is.
    double out_x = dx != 0 ? (edge(c + (dx > 0)) - x) / dx : kNever;
    double out_y = dy != 0 ? (edge(r + (dy > 0)) - y) / dy : kNever;
    const double cell_x = dx != 0 ? kCell / std::abs(dx) : kNever;
    const double cell_y = dy != 0 ? kCell / std::abs(dy) : kNever;
    double nearest = kNever;
    for (;;) {
        for (int id : cell(c, r))
            if (first_sight(id)) nearest = visit(id);
        if (nearest <= std::min(out_x, out_y)) return;
        if (std::abs(out_x - out_y) <= 1e-7) {
            // Through a corner (map units along the ray): the two cells it
            // touches only there as well, and on to the cell across it.
            for (const auto& [side_c, side_r] :
                 {std::pair{c + step_c, r}, std::pair{c, r + step_r}})
                if (side_c >= 0 && side_c < kSide && side_r >= 0 && side_r < kSide)
                    for (int id : cell(side_c, side_r))
                        if (first_sight(id)) nearest = visit(id);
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
        if (c < 0 || c >= kSide || r < 0 || r >= kSide) return;
    }
}

} // namespace geo
