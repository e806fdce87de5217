/*
 * Builds the lookups the checks share, in one of two modes: on its own, with line cells and packed
 * lists made for the pass, or over a topology index kept elsewhere, which then answers for the
 * lists. The ends of the linedefs are copied in both modes when the index is made, so an edit of
 * the map afterwards leaves them stale. Other tables are made by const methods at the first query
 * that needs them, with no lock, so threads must not share an index while that can happen. The
 * map, and the kept topology if there is one, are held by reference or pointer and must outlive
 * the index.
 */
#include "checks/map_index.h"

#include "mapgeom/sector_at.h"

#include <algorithm>

namespace checks {

namespace {

// Lists of `count` records from the `n` items: each(i, add) calls add(k)
// for each record k that item i is listed under (a record named twice by
// one item takes it once), the items in increasing number.
template <typename Each>
PackedLists pack(int count, int n, Each each)
{
    // A counting sort in two passes over the items. With 3 records, item 0 under records 0 and 2
    // and item 1 under 2, the counts [0,1,0,2] sum to the starts [0,1,1,3], and ids becomes
    // [0,0,1]. `each` must add the same records in both passes, or the second would write outside
    // the room counted for a record.
    PackedLists lists;
    lists.first.assign(static_cast<size_t>(count) + 1, 0);
    for (int i = 0; i < n; ++i)
        each(i, [&](int k) {
            // Numbers out of range are dropped here, which lets the callers pass a map's
            // references unchecked. Counting one place further on makes the sums below the start
            // of each list.
            if (k >= 0 && k < count) ++lists.first[static_cast<size_t>(k) + 1];
        });
    for (size_t k = 1; k < lists.first.size(); ++k) lists.first[k] += lists.first[k - 1];
    lists.ids.resize(static_cast<size_t>(lists.first.back()));
    // A copy serves as the write positions, since `first` must keep the starts.
    std::vector<int> next(lists.first.begin(), lists.first.end() - 1);
    for (int i = 0; i < n; ++i)
        each(i, [&](int k) {
            if (k >= 0 && k < count)
                lists.ids[static_cast<size_t>(next[static_cast<size_t>(k)]++)] = i;
        });
    return lists;
}

} // namespace

MapIndex::MapIndex(const wad::Map& m) : map(m), cells_(std::in_place, m)
{
    make_segments();
    make_lists();
}

MapIndex::MapIndex(const wad::Map& m, const geo::Topology& kept) : map(m), topology_(&kept)
{
    make_segments();
}

void MapIndex::make_lists()
{
    // A linedef with the same vertex at both ends, or the same sidedef on both sides, is added
    // once.
    const auto both = [](int a, int b, auto add) {
        add(a);
        if (b != a) add(b);
    };
    lines_at_ = pack(map.verts.count(), map.lines.count(),
                     [&](int l, auto add) { both(map.lines[l].from, map.lines[l].to, add); });
    lines_of_side_ = pack(map.sides.count(), map.lines.count(), [&](int l, auto add) {
        both(map.lines[l].side_idx, map.lines[l].side2_idx, add);
    });
    sides_of_ = pack(map.sects.count(), map.sides.count(),
                     [&](int s, auto add) { add(map.sides[s].sect_idx); });
}

void MapIndex::make_cells_of_lines() const
{
    const std::vector<std::vector<int>>& cells = topology_->line_grid().cells();
    // Turns the grid's lists of lines by cell into lists of cells by line, by the same two passes
    // as pack. The extra element leaves this non-empty even for a map with no linedefs, which is
    // how lines_sharing_cells knows it was made.
    first_cell_.assign(static_cast<size_t>(map.lines.count()) + 1, 0);
    for (const std::vector<int>& cell : cells)
        for (const int l : cell)
            if (l < map.lines.count()) ++first_cell_[static_cast<size_t>(l) + 1];
    for (size_t l = 1; l < first_cell_.size(); ++l) first_cell_[l] += first_cell_[l - 1];
    cell_of_.resize(static_cast<size_t>(first_cell_.back()));
    std::vector<int> next(first_cell_.begin(), first_cell_.end() - 1);
    for (size_t c = 0; c < cells.size(); ++c)
        for (const int l : cells[c])
            if (l < map.lines.count())
                cell_of_[static_cast<size_t>(next[static_cast<size_t>(l)]++)] = static_cast<int>(c);
}

void MapIndex::make_segments()
{
    const int n = map.lines.count();
    segments_.resize(static_cast<size_t>(n));
    inside_.assign(static_cast<size_t>(n), 0);
    for (int l = 0; l < n; ++l) {
        const wad::Linedef& line = map.lines[l];
        // The entry stays at its defaults, not usable and not inside one sector, so that linedef
        // numbers still index both vectors.
        if (!map.has_ends(line)) continue;
        // The test front >= 0 below keeps a line with no valid sector on either side from passing
        // as inside one sector, as -1 would equal -1.
        const int front = map.sector_on(line, 0), back = map.sector_on(line, 1);
        segments_[static_cast<size_t>(l)] = {true,
                                             map.verts[line.from].x,
                                             map.verts[line.from].y,
                                             map.verts[line.to].x,
                                             map.verts[line.to].y,
                                             front >= 0 && front == back};
        inside_[static_cast<size_t>(l)] = segments_[static_cast<size_t>(l)].inside_one_sector;
    }
}

void MapIndex::make_vertexes_by_place() const
{
    by_place_.reserve(static_cast<size_t>(map.verts.count()));
    for (int v = 0; v < map.verts.count(); ++v)
        by_place_.push_back({place_key(map.verts[v].x, map.verts[v].y), v});
    // Pairs sort by place and then by vertex number, so vertexes at one place lie together, and
    // the search for {key, 0} lands on the first of them.
    std::sort(by_place_.begin(), by_place_.end());
}

int MapIndex::first_line_of(int k) const
{
    int first = -1;
    // The sidedefs come in increasing number but their linedefs need not: with sidedef 0 on
    // linedef 7 and sidedef 1 on linedef 3 the answer is 3, so the search cannot stop at the first
    // usable line.
    for (const int s : sides_of(k))
        for (const int l : lines_of_side(s))
            if ((first < 0 || l < first) && segments_[static_cast<size_t>(l)].usable) first = l;
    return first;
}

int MapIndex::sector_at(double x, double y) const
{
    if (cells_) return geo::sector_at(map, *cells_, x, y, geo::InnerLines::PassThrough);
    return geo::sector_at(map, *topology_, x, y, geo::InnerLines::PassThrough);
}

} // namespace checks
