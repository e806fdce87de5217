#include "mapgeom/line_cells.h"

#include <climits>

namespace geo {

namespace {

constexpr int kSmallest = 32; // map units: a few lines a cell in a detailed room

// Calls each(cell column, row) for the cells of the line's box whose
// centre lies within half a cell's diagonal of the line: every cell the
// line touches, and few more.
template <typename Each>
void each_cell(int x1, int y1, int x2, int y2, int x0, int y0, int size, Each each)
{
    const int c0 = (std::min(x1, x2) - x0) / size, c1 = (std::max(x1, x2) - x0) / size;
    const int r0 = (std::min(y1, y2) - y0) / size, r1 = (std::max(y1, y2) - y0) / size;
    if (c0 == c1 || r0 == r1) {
        // In one column or row the line runs through every cell of its box.
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) each(c, r);
        return;
    }
    const double dx = double(x2) - x1, dy = double(y2) - y1;
    const double reach = 0.7072 * size * std::sqrt(dx * dx + dy * dy);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const double cx = x0 + (c + 0.5) * size, cy = y0 + (r + 0.5) * size;
            if (std::abs((cx - x1) * dy - (cy - y1) * dx) > reach) continue;
            each(c, r);
        }
}

} // namespace

LineCells::LineCells(const wad::Map& m)
{
    const int n = m.lines.count();
    first_cell_.assign(static_cast<size_t>(n) + 1, 0);
    seen_.assign(static_cast<size_t>(n), 0);
    int lo_x = INT_MAX, lo_y = INT_MAX, hi_x = INT_MIN, hi_y = INT_MIN;
    int64_t usable = 0, spans = 0;
    for (const wad::Linedef& l : m.lines) {
        if (!m.has_ends(l)) continue;
        const wad::Vertex &a = m.verts[l.from], &b = m.verts[l.to];
        lo_x = std::min({lo_x, int{a.x}, int{b.x}});
        hi_x = std::max({hi_x, int{a.x}, int{b.x}});
        lo_y = std::min({lo_y, int{a.y}, int{b.y}});
        hi_y = std::max({hi_y, int{a.y}, int{b.y}});
        spans += std::abs(a.x - b.x) + std::abs(a.y - b.y);
        ++usable;
    }
    if (usable == 0) return;
    // Larger cells while the cells, or the lines' places in them, would
    // outnumber a few per line.
    const int64_t most = 8 * usable + 4096;
    for (size_ = kSmallest;; size_ *= 2) {
        const int64_t columns = (hi_x - lo_x) / size_ + 1, rows = (hi_y - lo_y) / size_ + 1;
        if ((columns * rows <= most && 2 * spans / size_ + 2 * usable <= most) || size_ >= 65536)
            break;
    }
    per_cell_ = 1.0 / size_;
    x0_ = lo_x;
    y0_ = lo_y;
    columns_ = (hi_x - lo_x) / size_ + 1;
    rows_ = (hi_y - lo_y) / size_ + 1;
    std::vector<int> per_cell(static_cast<size_t>(columns_) * rows_ + 1, 0);
    cell_ids_.reserve(static_cast<size_t>(2 * spans / size_ + 2 * usable));
    for (int l = 0; l < n; ++l) {
        const wad::Linedef& line = m.lines[l];
        if (m.has_ends(line)) {
            const wad::Vertex &a = m.verts[line.from], &b = m.verts[line.to];
            each_cell(a.x, a.y, b.x, b.y, x0_, y0_, size_, [&](int c, int r) {
                const int cell = r * columns_ + c;
                cell_ids_.push_back(cell);
                ++per_cell[static_cast<size_t>(cell) + 1];
            });
        }
        first_cell_[static_cast<size_t>(l) + 1] = static_cast<int>(cell_ids_.size());
    }
    for (size_t c = 1; c < per_cell.size(); ++c) per_cell[c] += per_cell[c - 1];
    first_entry_ = per_cell;
    entries_.resize(cell_ids_.size());
    for (int l = 0; l < n; ++l) {
        const wad::Linedef& line = m.lines[l];
        if (!m.has_ends(line)) continue;
        const wad::Vertex &a = m.verts[line.from], &b = m.verts[line.to];
        for (const int cell : cells_of(l))
            entries_[static_cast<size_t>(per_cell[static_cast<size_t>(cell)]++)] = {l, a.x, a.y,
                                                                                    b.x, b.y};
    }
}

} // namespace geo
