/*
 * Turns a map's references around: lists indexed by vertex, sidedef or sector hold the linedef or
 * sidedef numbers that name it, beside two grids by place. Construction fills them in one pass
 * over the map; after that each edit method repairs only what its change touches. A record's
 * number can be an index into one table and a value in another, so an insertion or removal opens
 * or closes a slot in the first and shifts values in the second. The map already holds the new
 * state when these methods run, so the old state comes in through the was arguments.
 */
#include "mapgeom/topology.h"

#include <algorithm>

#include "mapgeom/sorted_ids.h"

namespace geo {

namespace {

// Every number from `id` on moves up one (a record inserted there), or
// every number after it down one (the record there removed).
void shift_up(std::vector<std::vector<int>>& lists, int id)
{
    // With id 5, {2, 5, 7} becomes {2, 6, 8}: the list stays sorted and 5 is free for the new
    // record.
    for (std::vector<int>& ids : lists)
        for (auto at = std::lower_bound(ids.begin(), ids.end(), id); at != ids.end(); ++at) ++*at;
}

// The removed id must be out of the lists first: in {5, 6}, lowering 6 would leave 5 twice.
void shift_down(std::vector<std::vector<int>>& lists, int id)
{
    for (std::vector<int>& ids : lists)
        for (auto at = std::upper_bound(ids.begin(), ids.end(), id); at != ids.end(); ++at) --*at;
}

std::vector<int>* list_at(std::vector<std::vector<int>>& lists, int i)
{
    return i >= 0 && static_cast<size_t>(i) < lists.size() ? &lists[static_cast<size_t>(i)]
                                                           : nullptr;
}

// A linedef's two ends, with vertex `moved` taken at `there` instead of
// where the map has it.
struct Ends {
    // While false, the coordinates are only zeros and must not go to a grid.
    bool usable = false;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The default of -1 matches no end in range, so both places then come from the map.
Ends ends_of(const wad::Map& m, const wad::Linedef& l, int moved = -1, wad::Vertex there = {})
{
    if (!m.has_ends(l)) return {};
    const int a = l.from, b = l.to;
    const wad::Vertex p = a == moved ? there : m.verts[a];
    const wad::Vertex q = b == moved ? there : m.verts[b];
    return {true, p.x, p.y, q.x, q.y};
}

} // namespace

Topology::Topology(const wad::Map& m)
    : lines_at_(static_cast<size_t>(m.verts.count())),
      lines_of_side_(static_cast<size_t>(m.sides.count())),
      sides_of_(static_cast<size_t>(m.sects.count()))
{
    // Each list made at its size at once: the lists grow one number at a
    // time otherwise, and a large map has tens of thousands.
    {
        // These counts are upper bounds: a linedef with one vertex at both ends counts twice but
        // is listed once.
        std::vector<int> at_vertex(lines_at_.size()), of_side(lines_of_side_.size()),
            in_sector(sides_of_.size());
        const auto count = [](std::vector<int>& counts, int i) {
            if (i >= 0 && static_cast<size_t>(i) < counts.size()) ++counts[static_cast<size_t>(i)];
        };
        for (const wad::Linedef& line : m.lines) {
            count(at_vertex, line.from);
            count(at_vertex, line.to);
            count(of_side, line.side_idx);
            count(of_side, line.side2_idx);
        }
        for (const wad::Sidedef& side : m.sides) count(in_sector, side.sect_idx);
        for (size_t i = 0; i < at_vertex.size(); ++i)
            lines_at_[i].reserve(static_cast<size_t>(at_vertex[i]));
        for (size_t i = 0; i < of_side.size(); ++i)
            lines_of_side_[i].reserve(static_cast<size_t>(of_side[i]));
        for (size_t i = 0; i < in_sector.size(); ++i)
            sides_of_[i].reserve(static_cast<size_t>(in_sector[i]));
    }
    for (int v = 0; v < m.verts.count(); ++v) verts_.add_point(v, m.verts[v].x, m.verts[v].y);
    for (int l = 0; l < m.lines.count(); ++l) add_line(m, l, m.lines[l]);
    // Sides come in increasing number and each names one sector, so a plain append keeps the lists
    // sorted.
    for (int s = 0; s < m.sides.count(); ++s)
        if (std::vector<int>* in = list_at(sides_of_, m.sides[s].sect_idx)) in->push_back(s);
}

const std::vector<int>& Topology::at(const std::vector<std::vector<int>>& lists, int i)
{
    static const std::vector<int> none;
    return i >= 0 && static_cast<size_t>(i) < lists.size() ? lists[static_cast<size_t>(i)] : none;
}

int Topology::line_of_side(int s) const
{
    const std::vector<int>& lines = lines_of_side(s);
    return lines.empty() ? -1 : lines.back();
}

int Topology::side_uses(const wad::Map& m, int s) const
{
    int uses = 0;
    // A linedef is listed once even with s on both sides, so both are tested: one such line and
    // one single use give 3.
    for (int l : lines_of_side(s)) uses += (m.lines[l].side_idx == s) + (m.lines[l].side2_idx == s);
    return uses;
}

void Topology::add_line(const wad::Map& m, int l, const wad::Linedef& line)
{
    for (int v : {int{line.from}, int{line.to}})
        if (std::vector<int>* at = list_at(lines_at_, v)) insert_sorted(*at, l);
    for (int s : {int{line.side_idx}, int{line.side2_idx}})
        if (std::vector<int>* at = list_at(lines_of_side_, s)) insert_sorted(*at, l);
    if (const Ends e = ends_of(m, line); e.usable) lines_.add_segment(l, e.x1, e.y1, e.x2, e.y2);
}

// The segment's coordinates are read from the map, so the vertexes must still stand where they did
// when the line was added.
void Topology::drop_line(const wad::Map& m, int l, const wad::Linedef& line)
{
    for (int v : {int{line.from}, int{line.to}})
        if (std::vector<int>* at = list_at(lines_at_, v)) erase_sorted(*at, l);
    for (int s : {int{line.side_idx}, int{line.side2_idx}})
        if (std::vector<int>* at = list_at(lines_of_side_, s)) erase_sorted(*at, l);
    if (const Ends e = ends_of(m, line); e.usable) lines_.remove_segment(l, e.x1, e.y1, e.x2, e.y2);
}

void Topology::vertex_inserted(const wad::Map& m, int v)
{
    note(Renumbered::Vertex, v, true);
    lines_at_.insert(lines_at_.begin() + v, std::vector<int>{});
    verts_.inserted(v);
    verts_.add_point(v, m.verts[v].x, m.verts[v].y);
}

void Topology::vertex_removed(int v, const wad::Vertex& was)
{
    note(Renumbered::Vertex, v, false);
    // The point leaves the grid under its old number and place, before the later numbers move
    // down.
    verts_.remove_point(v, was.x, was.y);
    verts_.removed(v);
    lines_at_.erase(lines_at_.begin() + v);
}

void Topology::vertex_moved(const wad::Map& m, int v, const wad::Vertex& was)
{
    verts_.remove_point(v, was.x, was.y);
    verts_.add_point(v, m.verts[v].x, m.verts[v].y);
    // The lists by vertex stay as they are, since the linedefs still name v; only their segments
    // move, taken out with v at its old place.
    for (int l : lines_at(v)) {
        if (const Ends e = ends_of(m, m.lines[l], v, was); e.usable)
            lines_.remove_segment(l, e.x1, e.y1, e.x2, e.y2);
        if (const Ends e = ends_of(m, m.lines[l]); e.usable)
            lines_.add_segment(l, e.x1, e.y1, e.x2, e.y2);
    }
}

void Topology::line_inserted(const wad::Map& m, int l)
{
    note(Renumbered::Linedef, l, true);
    // Shifting comes before adding, or the new number would move too: inserting 4 turns {3, 6}
    // into {3, 7}, then {3, 4, 7}.
    shift_up(lines_at_, l);
    shift_up(lines_of_side_, l);
    lines_.inserted(l);
    add_line(m, l, m.lines[l]);
}

void Topology::line_removed(const wad::Map& m, int l, const wad::Linedef& was)
{
    note(Renumbered::Linedef, l, false);
    drop_line(m, l, was);
    shift_down(lines_at_, l);
    shift_down(lines_of_side_, l);
    lines_.removed(l);
}

void Topology::line_changed(const wad::Map& m, int l, const wad::Linedef& was)
{
    drop_line(m, l, was);
    add_line(m, l, m.lines[l]);
}

void Topology::side_inserted(const wad::Map& m, int s)
{
    note(Renumbered::Sidedef, s, true);
    lines_of_side_.insert(lines_of_side_.begin() + s, std::vector<int>{});
    shift_up(sides_of_, s);
    if (std::vector<int>* in = list_at(sides_of_, m.sides[s].sect_idx)) insert_sorted(*in, s);
}

void Topology::side_removed(int s, int was_sector)
{
    note(Renumbered::Sidedef, s, false);
    if (std::vector<int>* in = list_at(sides_of_, was_sector)) erase_sorted(*in, s);
    lines_of_side_.erase(lines_of_side_.begin() + s);
    shift_down(sides_of_, s);
}

void Topology::side_changed(const wad::Map& m, int s, int was_sector)
{
    // An out-of-range sector has no list and is skipped, so a side can enter or leave the index
    // here.
    if (std::vector<int>* in = list_at(sides_of_, was_sector)) erase_sorted(*in, s);
    if (std::vector<int>* in = list_at(sides_of_, m.sides[s].sect_idx)) insert_sorted(*in, s);
}

void Topology::sector_inserted(int k)
{
    note(Renumbered::Sector, k, true);
    // Sector numbers are only indexes here, never list values, so nothing needs shifting; k may be
    // at most the current count.
    sides_of_.insert(sides_of_.begin() + k, std::vector<int>{});
}

void Topology::sector_removed(int k)
{
    note(Renumbered::Sector, k, false);
    sides_of_.erase(sides_of_.begin() + k);
}

} // namespace geo
