// What the checks look things up in: which references of the map are valid
// (a map checked as it was read may have any number out of range), each
// linedef's ends, and the map's topology index with its grid of the
// linedefs by place (mapgeom), so that finding the lines near a place or a
// line costs the lines there, not every line.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "mapgeom/line_cells.h"
#include "mapgeom/topology.h"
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

// A list of record numbers, in increasing number.
struct Ids {
    const int* first = nullptr;
    const int* last = nullptr;
    const int* begin() const { return first; }
    const int* end() const { return last; }
    size_t size() const { return static_cast<size_t>(last - first); }
    bool empty() const { return first == last; }
    int front() const { return *first; }
};

// Lists of record numbers by record, packed one after another.
struct PackedLists {
    std::vector<int> first; // per record, into ids; one more at the end
    std::vector<int> ids;
    Ids of(int i) const
    {
        if (i < 0 || static_cast<size_t>(i) + 1 >= first.size()) return {};
        return {ids.data() + first[static_cast<size_t>(i)],
                ids.data() + first[static_cast<size_t>(i) + 1]};
    }
};

class MapIndex {
public:
    // With an index of its own for one pass of the checks (the lists of
    // the topology index packed, and the lines by place), or on a topology
    // index kept up to date with the map (the map document's), which
    // spares building one.
    explicit MapIndex(const wad::Map& map);
    MapIndex(const wad::Map& map, const geo::Topology& kept);
    MapIndex(const MapIndex&) = delete;
    MapIndex& operator=(const MapIndex&) = delete;

    const wad::Map& map;

    bool vertex_ok(int v) const { return map.verts.has(v); }
    bool side_ok(int s) const { return map.sides.has(s); }
    bool sector_ok(int s) const { return map.sects.has(s); }
    // The sector of sidedef `s`, -1 when the sidedef or its sector is bad.
    int sector_of_side(int s) const { return side_ok(s) ? map.sector_of(map.sides[s]) : -1; }
    // The front (0) or back (1) sidedef of linedef `l`, -1 for none or bad.
    int side_of_line(int l, int which) const { return map.sidedef_on(map.lines[l], which); }
    const Segment& segment(int l) const { return segments_[static_cast<size_t>(l)]; }
    // Segment::inside_one_sector of linedef `l`, from a list small enough
    // to stay in the cache while a ray looks at many lines.
    bool inside_one_sector(int l) const { return inside_[static_cast<size_t>(l)] != 0; }

    // The sector the map point (x, y) lies in (geo::sector_at), -1 outside
    // the map; lines inside one sector are passed through.
    int sector_at(double x, double y) const;
    // Calls `visit(l)` once for each usable linedef whose grid cells touch
    // the box [x0, x1] x [y0, y1] (and maybe a few more).
    template <typename Visit>
    void lines_in_box(double x0, double y0, double x1, double y1, Visit visit) const
    {
        if (cells_)
            cells_->in_box(x0, y0, x1, y1, visit);
        else
            topology_->line_grid().in_box(x0, y0, x1, y1, visit);
    }

    // Calls `visit(l, x1, y1, x2, y2)` for each usable linedef, with its
    // ends, in the cells a ray from (x, y) in direction (dx, dy) passes
    // through but for those wholly on one side of the ray's line, nearest
    // cell first (a line may come more than once, and
    // which cells are walked depends on the index: a visit's answer must
    // not depend on the order); `visit` gives back how far along the ray
    // the nearest line met so far is (infinity for none), and the walk ends
    // once that lies within the cells walked.
    template <typename Visit>
    void lines_along_ray(double x, double y, double dx, double dy, Visit visit) const
    {
        if (cells_) {
            cells_->along_ray(x, y, dx, dy, [&](int l, const geo::LineCells::Entry& e) {
                return visit(l, double(e.x1), double(e.y1), double(e.x2), double(e.y2));
            });
            return;
        }
        double reach = std::numeric_limits<double>::infinity();
        topology_->line_grid().along_ray(x, y, dx, dy, [&](int l) {
            const Segment& s = segments_[static_cast<size_t>(l)];
            // As the lines by place pass them over.
            const double o1 = dx * (double(s.y1) - y) - dy * (double(s.x1) - x);
            const double o2 = dx * (double(s.y2) - y) - dy * (double(s.x2) - x);
            if (o1 * o2 > 0) return reach;
            return reach = visit(l, double(s.x1), double(s.y1), double(s.x2), double(s.y2));
        });
    }

    // Calls `visit(b, x1, y1, x2, y2)` for each usable linedef b, with its
    // ends, that shares a cell of the index with linedef `a` (maybe more
    // than once): every line that meets `a` is among them.
    template <typename Visit>
    void lines_sharing_cells(int a, Visit visit) const
    {
        if (cells_) {
            for (const int c : cells_->cells_of(a))
                for (const geo::LineCells::Entry& e : cells_->lines_in(c))
                    visit(e.line, int64_t{e.x1}, int64_t{e.y1}, int64_t{e.x2}, int64_t{e.y2});
            return;
        }
        if (first_cell_.empty()) make_cells_of_lines();
        const std::vector<std::vector<int>>& cells = topology_->line_grid().cells();
        for (int k = first_cell_[static_cast<size_t>(a)];
             k < first_cell_[static_cast<size_t>(a) + 1]; ++k)
            for (const int b : cells[static_cast<size_t>(cell_of_[static_cast<size_t>(k)])]) {
                const Segment& s = segments_[static_cast<size_t>(b)];
                visit(b, s.x1, s.y1, s.x2, s.y2);
            }
    }

    // Each vertex's linedefs (a linedef with it at both ends once), each
    // sidedef's linedefs, each sector's sidedefs; none out of range.
    Ids lines_at(int v) const { return topology_ ? ids(topology_->lines_at(v)) : lines_at_.of(v); }
    Ids lines_of_side(int s) const
    {
        return topology_ ? ids(topology_->lines_of_side(s)) : lines_of_side_.of(s);
    }
    Ids sides_of(int k) const { return topology_ ? ids(topology_->sides_of(k)) : sides_of_.of(k); }
    // The topology index kept with the map, for an index made on one.
    const geo::Topology& topology() const { return *topology_; }
    // The lines by place of this pass alone, when the index has them.
    const geo::LineCells* line_cells() const { return cells_ ? &*cells_ : nullptr; }
    // Calls `visit(v)` once for each vertex at (x, y).
    template <typename Visit>
    void vertexes_at(int x, int y, Visit visit) const
    {
        if (!cells_) {
            topology_->vertex_grid().in_box(x, y, x, y, [&](int w) {
                if (map.verts[w].x == x && map.verts[w].y == y) visit(w);
            });
            return;
        }
        if (by_place_.empty() && map.verts.count() > 0) make_vertexes_by_place();
        const uint64_t key = place_key(x, y);
        for (auto at = std::lower_bound(by_place_.begin(), by_place_.end(), std::pair{key, 0});
             at != by_place_.end() && at->first == key; ++at)
            visit(at->second);
    }

    // The lowest-numbered usable linedef with a side in sector `k`, -1 for
    // none: where the sector's problems are shown.
    int first_line_of(int k) const;

private:
    void make_segments();
    void make_cells_of_lines() const;
    void make_vertexes_by_place() const;
    void make_lists();
    static Ids ids(const std::vector<int>& v) { return {v.data(), v.data() + v.size()}; }
    static uint64_t place_key(int x, int y)
    {
        return (static_cast<uint64_t>(static_cast<uint16_t>(x)) << 16) | static_cast<uint16_t>(y);
    }

    std::vector<Segment> segments_;
    std::vector<unsigned char> inside_;
    // The topology index kept with the map; none for an index of its own,
    // which packs the lists for the pass.
    const geo::Topology* topology_ = nullptr;
    PackedLists lines_at_, lines_of_side_, sides_of_;
    // With an index of its own, which only this pass of the checks uses,
    // the lines by place in cells of their own; else the cells of the
    // topology index's grid each line is in.
    std::optional<geo::LineCells> cells_;
    mutable std::vector<int> first_cell_, cell_of_; // made when first asked for
    // With the lines by place: the vertexes by place, sorted, made when
    // first asked for.
    mutable std::vector<std::pair<uint64_t, int>> by_place_;
};

} // namespace checks
