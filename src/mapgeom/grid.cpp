#include "mapgeom/grid.h"

#include "mapgeom/sorted_ids.h"

namespace geo {

// Every cell of the segment's box whose centre lies within a cell of the
// line: a long diagonal line takes a few cells more than it crosses, which
// only costs a few tests, and every point of the segment lies in one of
// its cells.
template <typename Change>
void Grid::each_cell_of(int x1, int y1, int x2, int y2, Change change)
{
    const int c0 = column(std::min(x1, x2)), c1 = column(std::max(x1, x2));
    const int r0 = row(std::min(y1, y2)), r1 = row(std::max(y1, y2));
    if (c0 == c1 || r0 == r1) {
        // In one column or row the line runs through every cell of its
        // box, each of which the test below would take.
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) change(cell_at(c, r));
        return;
    }
    const double dx = double(x2) - x1, dy = double(y2) - y1;
    // Whole numbers: the root of their exact sum of squares, which
    // std::hypot takes several times longer to give.
    const double length = std::sqrt(dx * dx + dy * dy);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const double cx = edge(c) + kCell / 2.0, cy = edge(r) + kCell / 2.0;
            if (length > 0 && std::abs((cx - x1) * dy - (cy - y1) * dx) / length > kCell) continue;
            change(cell_at(c, r));
        }
}

void Grid::add_segment(int id, int x1, int y1, int x2, int y2)
{
    above_ = std::max(above_, id + 1);
    each_cell_of(x1, y1, x2, y2, [id](std::vector<int>& ids) { insert_sorted(ids, id); });
}

void Grid::remove_segment(int id, int x1, int y1, int x2, int y2)
{
    each_cell_of(x1, y1, x2, y2, [id](std::vector<int>& ids) { erase_sorted(ids, id); });
}

void Grid::add_point(int id, int x, int y)
{
    above_ = std::max(above_, id + 1);
    insert_sorted(cell_at(column(x), row(y)), id);
}

void Grid::remove_point(int id, int x, int y)
{
    erase_sorted(cell_at(column(x), row(y)), id);
}

void Grid::inserted(int id)
{
    if (id >= above_) return;
    ++above_;
    for (std::vector<int>& ids : cells_)
        for (auto at = std::lower_bound(ids.begin(), ids.end(), id); at != ids.end(); ++at) ++*at;
}

void Grid::removed(int id)
{
    if (id + 1 >= above_) {
        above_ = std::min(above_, id); // the highest gone: no number moves
        return;
    }
    --above_;
    for (std::vector<int>& ids : cells_)
        for (auto at = std::upper_bound(ids.begin(), ids.end(), id); at != ids.end(); ++at) --*at;
}

// Whatever numbers were added before: the records in the cells decide.
bool Grid::operator==(const Grid& other) const
{
    if (cells_.empty() || other.cells_.empty()) {
        const auto empty = [](const std::vector<int>& ids) { return ids.empty(); };
        return std::all_of(cells_.begin(), cells_.end(), empty) &&
               std::all_of(other.cells_.begin(), other.cells_.end(), empty);
    }
    return cells_ == other.cells_;
}

void Grid::begin_visit() const
{
    if (++visit_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        visit_ = 1;
    }
}

} // namespace geo
