/*
 * Finds the problems of a map's shape and keeps them by linedef, so that moving vertexes costs
 * only a partial check. A call to check compares the map with the remembered copy, then runs
 * everything, updates the part near the moved vertexes, or reuses what it has. The kept lists are
 * indexed by linedef number and hold for the remembered copy only, so the two must change
 * together. The report is put together afresh from the lists on each call, unless the map had too
 * many meetings and was checked whole.
 */
#include "checks/shape_check.h"

#include <algorithm>
#include <limits>

#include "checks/found.h"
#include "checks/map_index.h"
#include "checks/shape_parts.h"

namespace checks {

namespace {

// Past this many meetings the map is checked whole after each change.
constexpr size_t kMostMeetingsKept = 100000;
// The limit for the kept lists, in effect none: only the final report may cut problems off, since
// a list cut short here would lose them for later reports.
constexpr long long kEvery = std::numeric_limits<long long>::max();

// Corners of an upright box, with x0 <= x1 and y0 <= y1 unless it is deliberately empty.
struct LineBox {
    double x0, y0, x1, y1;
};

LineBox box_of(const wad::Vertex& a, const wad::Vertex& b)
{
    return {static_cast<double>(std::min(a.x, b.x)), static_cast<double>(std::min(a.y, b.y)),
            static_cast<double>(std::max(a.x, b.x)), static_cast<double>(std::max(a.y, b.y))};
}

// The lowest-numbered linedef below `l` on the same two places, as the
// full check's sort finds it; -1 for none.
int first_on_same_places(const MapIndex& index, int l)
{
    const Segment& s = index.segment(l);
    if (!s.usable || zero_length(s)) return -1;
    const wad::Map& map = index.map;
    int first = -1;
    // The search goes by position and not by vertex number, since two vertexes may lie on one
    // spot. Looking at one end is enough: a linedef on the same two places has an end here,
    // whichever way it runs.
    index.topology().vertex_grid().in_box(
        static_cast<double>(s.x1), static_cast<double>(s.y1), static_cast<double>(s.x1),
        static_cast<double>(s.y1), [&](int w) {
            if (map.verts[w].x != s.x1 || map.verts[w].y != s.y1) return;
            for (const int m : index.topology().lines_at(w)) {
                // Keeps the lowest number: for linedef 7 with duplicates 5 and 3, the answer is 3
                // in whatever order they turn up.
                if (m >= l || (first >= 0 && m >= first)) continue;
                const Segment& o = index.segment(m);
                if (!o.usable || zero_length(o)) continue;
                const bool same = (o.x1 == s.x1 && o.y1 == s.y1 && o.x2 == s.x2 && o.y2 == s.y2) ||
                                  (o.x1 == s.x2 && o.y1 == s.y2 && o.x2 == s.x1 && o.y2 == s.y1);
                if (same) first = m;
            }
        });
    return first;
}

// The answer depends on other linedefs too, through the duplicate search, so it must be found
// again when a linedef comes to or leaves the same places.
std::vector<Problem> alone(const MapIndex& index, int l)
{
    if (!index.segment(l).usable) return {};
    Report r;
    {
        Found found(r, kEvery);
        add_line_alone(index, l, first_on_same_places(index, l), found);
    }
    // The inner block ends the life of found before the problems are moved out of its report.
    return std::move(r.problems);
}

std::vector<Problem> closed(const MapIndex& index)
{
    Report r;
    {
        Found found(r, kEvery);
        check_closed(index, found);
    }
    return std::move(r.problems);
}

} // namespace

// With kept_ false the first test holds on every call, so whole_ is always fresh when it is
// returned.
Report ShapeCheck::check(const wad::Map& map, const geo::Topology& topology)
{
    std::vector<int> moved;
    if (!done_ || !kept_ || !only_moved(map, moved))
        run(map, topology);
    else if (!moved.empty())
        update(map, topology, moved);
    return kept_ ? report(map, topology) : whole_;
}

// Overwrites the old positions, so update may call it only after its last use of them.
void ShapeCheck::remember(const wad::Map& map)
{
    verts_.assign(map.verts.begin(), map.verts.end());
    lines_.assign(map.lines.begin(), map.lines.end());
    side_sectors_.clear();
    for (const wad::Sidedef& s : map.sides) side_sectors_.push_back(s.sect_idx);
    sectors_ = map.sects.count();
    done_ = true;
}

// Compares by record number, so counts must match before any indexing. The vertexes come last,
// which leaves moved untouched whenever the answer is false.
bool ShapeCheck::only_moved(const wad::Map& map, std::vector<int>& moved) const
{
    if (map.verts.count() != static_cast<int>(verts_.size()) ||
        map.lines.count() != static_cast<int>(lines_.size()) ||
        map.sides.count() != static_cast<int>(side_sectors_.size()) ||
        map.sects.count() != sectors_)
        return false;
    for (int l = 0; l < map.lines.count(); ++l) {
        const wad::Linedef &a = map.lines[l], &b = lines_[static_cast<size_t>(l)];
        if (a.from != b.from || a.to != b.to || a.side_idx != b.side_idx ||
            a.side2_idx != b.side2_idx)
            return false;
    }
    for (int s = 0; s < map.sides.count(); ++s)
        if (map.sides[s].sect_idx != side_sectors_[static_cast<size_t>(s)]) return false;
    for (int v = 0; v < map.verts.count(); ++v) {
        const wad::Vertex &a = map.verts[v], &b = verts_[static_cast<size_t>(v)];
        if (a.x != b.x || a.y != b.y) moved.push_back(v);
    }
    return true;
}

// Fills every list from nothing, whatever was kept before.
void ShapeCheck::run(const wad::Map& map, const geo::Topology& topology)
{
    remember(map);
    const MapIndex index(map, topology);
    const int n = map.lines.count();
    meets_.assign(static_cast<size_t>(n), {});
    size_t meetings = 0;
    // Stops as soon as the limit is passed, as the lists are then thrown away; exactly 100000
    // meetings are still kept.
    for (int a = 0; a < n && meetings <= kMostMeetingsKept; ++a) {
        const Segment& s = index.segment(a);
        if (!s.usable) continue;
        index.lines_in_box(static_cast<double>(std::min(s.x1, s.x2)),
                           static_cast<double>(std::min(s.y1, s.y2)),
                           static_cast<double>(std::max(s.x1, s.x2)),
                           static_cast<double>(std::max(s.y1, s.y2)), [&](int b) {
                               // Each pair is stored once, under its lower number: linedefs 4 and
                               // 9 that meet put 9 in the list of 4.
                               if (b > a && lines_meet(index, a, b))
                                   meets_[static_cast<size_t>(a)].push_back(b);
                           });
        // update searches these lists by halving, and the report follows their order.
        std::sort(meets_[static_cast<size_t>(a)].begin(), meets_[static_cast<size_t>(a)].end());
        meetings += meets_[static_cast<size_t>(a)].size();
    }
    kept_ = meetings <= kMostMeetingsKept;
    // The other lists may be left over from an earlier run, but with kept_ false they are not
    // read, and the next check comes back here.
    if (!kept_) {
        meets_.clear();
        whole_ = check_shape(map, topology);
        return;
    }
    alone_.assign(static_cast<size_t>(n), {});
    facing_.assign(static_cast<size_t>(n), {});
    looked_.assign(static_cast<size_t>(n), {});
    for (int l = 0; l < n; ++l) {
        alone_[static_cast<size_t>(l)] = alone(index, l);
        Report r;
        RayBox looked;
        {
            Found found(r, kEvery);
            face_line(index, l, found, &looked);
        }
        facing_[static_cast<size_t>(l)] = std::move(r.problems);
        // Kept even when the side has no problem, because a linedef moving into this box later may
        // change the answer.
        looked_[static_cast<size_t>(l)] = {looked.x0, looked.y0, looked.x1, looked.y1};
    }
    closed_ = closed(index);
}

// Needs the lists of the last run and a topology that already has the new positions, while verts_
// still has the old ones.
void ShapeCheck::update(const wad::Map& map, const geo::Topology& topology,
                        const std::vector<int>& moved)
{
    const MapIndex index(map, topology);
    // The linedefs that moved, where they were and where they are.
    std::vector<int> changed;
    for (const int v : moved)
        for (const int l : topology.lines_at(v)) changed.push_back(l);
    std::sort(changed.begin(), changed.end());
    // A linedef with both ends moved was gathered twice; sorted and without repeats, the list can
    // also be searched by is_changed.
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    const auto is_changed = [&](int l) {
        return std::binary_search(changed.begin(), changed.end(), l);
    };
    std::vector<LineBox> was, now;
    // Starts inside out, so the first real box replaces all four bounds.
    LineBox around{1e300, 1e300, -1e300, -1e300};
    for (const int l : changed) {
        const wad::Linedef& line = map.lines[l];
        // An empty box holds the place of a linedef with an end out of range, so that changed, was
        // and now share their indexes.
        if (!map.has_ends(line)) {
            was.push_back({0, 0, -1, -1});
            now.push_back({0, 0, -1, -1});
            continue;
        }
        was.push_back(box_of(verts_[line.from], verts_[line.to]));
        now.push_back(box_of(map.verts[line.from], map.verts[line.to]));
        for (const LineBox& b : {was.back(), now.back()}) {
            around.x0 = std::min(around.x0, b.x0);
            around.y0 = std::min(around.y0, b.y0);
            around.x1 = std::max(around.x1, b.x1);
            around.y1 = std::max(around.y1, b.y1);
        }
    }

    // Alone: the changed linedefs and those on the places their ends left
    // or came to.
    std::vector<int> places_of;
    const auto lines_at_place = [&](double x, double y) {
        topology.vertex_grid().in_box(x, y, x, y, [&](int w) {
            if (map.verts[w].x == x && map.verts[w].y == y)
                for (const int l : topology.lines_at(w)) places_of.push_back(l);
        });
    };
    for (const int l : changed) {
        places_of.push_back(l);
        const wad::Linedef& line = map.lines[l];
        if (!map.has_ends(line)) continue;
        for (const int v : {line.from, line.to}) {
            // A linedef that did not move may have lost its lower-numbered duplicate here, or gain
            // one at the new place, so both positions are looked up.
            lines_at_place(verts_[v].x, verts_[v].y);
            lines_at_place(map.verts[v].x, map.verts[v].y);
        }
    }
    std::sort(places_of.begin(), places_of.end());
    places_of.erase(std::unique(places_of.begin(), places_of.end()), places_of.end());
    for (const int l : places_of) alone_[static_cast<size_t>(l)] = alone(index, l);

    // Meetings: every pair with a changed linedef found again.
    for (size_t i = 0; i < changed.size(); ++i) {
        const int a = changed[i];
        // This drops the pairs where a is the lower number; those where it is the higher sit in
        // other linedefs' lists and are removed below.
        meets_[static_cast<size_t>(a)].clear();
        const LineBox& b = was[i];
        // The old box serves because only linedefs that stayed put are wanted, and any that met a
        // before lie where it was. Changed ones are skipped, as their own lists are cleared in
        // this same loop.
        index.lines_in_box(b.x0, b.y0, b.x1, b.y1, [&](int other) {
            if (other >= a || is_changed(other)) return;
            std::vector<int>& of = meets_[static_cast<size_t>(other)];
            const auto at = std::lower_bound(of.begin(), of.end(), a);
            if (at != of.end() && *at == a) of.erase(at);
        });
    }
    // A separate loop, since clearing must be over before anything is added: a pair of changed
    // linedefs found early would be wiped when its lower one's turn came.
    for (size_t i = 0; i < changed.size(); ++i) {
        const int a = changed[i];
        const LineBox& b = now[i];
        index.lines_in_box(b.x0, b.y0, b.x1, b.y1, [&](int other) {
            // A pair of changed linedefs is taken on the turn of the lower one only.
            if (other == a || (other < a && is_changed(other))) return;
            const int x = std::min(a, other), y = std::max(a, other);
            if (!lines_meet(index, x, y)) return;
            std::vector<int>& of = meets_[static_cast<size_t>(x)];
            // Inserting at the lower bound keeps the list sorted and free of repeats.
            const auto at = std::lower_bound(of.begin(), of.end(), y);
            if (at == of.end() || *at != y) of.insert(at, y);
        });
    }

    // Facing: the changed linedefs and those whose rays looked where a
    // changed one was or is.
    for (int l = 0; l < map.lines.count(); ++l) {
        // One box around all the changes is coarse but errs towards checking more: two far-apart
        // moves also recheck the linedefs between them. A linedef whose rays looked at nothing has
        // an inside-out box and matches none.
        const Box& seen = looked_[static_cast<size_t>(l)];
        const bool near = seen.x0 <= around.x1 && around.x0 <= seen.x1 && seen.y0 <= around.y1 &&
                          around.y0 <= seen.y1;
        if (!near && !is_changed(l)) continue;
        Report r;
        RayBox looked;
        {
            Found found(r, kEvery);
            face_line(index, l, found, &looked);
        }
        facing_[static_cast<size_t>(l)] = std::move(r.problems);
        looked_[static_cast<size_t>(l)] = {looked.x0, looked.y0, looked.x1, looked.y1};
    }
    // Not kept by linedef, so it is found again for the whole map.
    closed_ = closed(index);
    // Last, because the old boxes and places above were read from verts_.
    remember(map);
}

Report ShapeCheck::report(const wad::Map& map, const geo::Topology& topology) const
{
    const MapIndex index(map, topology);
    Report r;
    {
        // Made without kEvery, so the usual limit on a code applies here, once, over the whole
        // map.
        Found found(r);
        for (const std::vector<Problem>& of : alone_)
            for (const Problem& p : of) found.add(p);
        // Only numbers are kept for meetings; the problem itself is made now from the current
        // positions.
        for (size_t a = 0; a < meets_.size(); ++a)
            for (const int b : meets_[a]) add_meeting(index, static_cast<int>(a), b, found);
        for (const Problem& p : closed_) found.add(p);
        for (const std::vector<Problem>& of : facing_)
            for (const Problem& p : of) found.add(p);
    }
    return r;
}

} // namespace checks
