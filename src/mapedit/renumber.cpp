// Removing a record renumbers every record after it, so every reference to
// those is lowered by one; a record still referred to is never removed, so
// no reference is left pointing at nothing.
#include <algorithm>
#include <string>

#include "mapedit/mapedit.h"
#include "mapedit/renumber.h"

namespace shape {

// Counts sides, not linedefs: a linedef with the same sidedef in front and at the back adds 2.
int sidedef_uses(const wad::Map& m, int side)
{
    int uses = 0;
    for (const wad::Linedef& l : m.lines) uses += (l.side_idx == side) + (l.side2_idx == side);
    return uses;
}

// `t` must describe `m` as it stands on entry, since it alone decides whether the vertex is in
// use. With that settled no end equals v, so only higher ends move: removing vertex 3 turns 5 into
// 4 and leaves 2 alone.
Outcome remove_vertex(wad::Map& m, geo::Topology& t, int v)
{
    if (!m.verts.has(v)) return Outcome::refused("No vertex " + std::to_string(v));
    if (const std::vector<int>& users = t.lines_at(v); !users.empty())
        return Outcome::refused("Vertex " + std::to_string(v) + " is used by linedef " +
                                std::to_string(users.front()));
    // Copied before the erase, because the index is told afterwards where the vertex was.
    const wad::Vertex was = m.verts[v];
    m.verts.erase(v);
    for (wad::Linedef& l : m.lines) {
        if (l.from > v) --l.from;
        if (l.to > v) --l.to;
    }
    t.vertex_removed(v, was);
    return Outcome::made();
}

// The linedef's sidedefs stay in the map even when nothing else uses them;
// remove_linedef_and_lone_sides() takes them too.
Outcome remove_linedef(wad::Map& m, geo::Topology& t, int line)
{
    if (!m.lines.has(line)) return Outcome::refused("No linedef " + std::to_string(line));
    // Nothing in the records names a linedef by its number.
    const wad::Linedef was = m.lines[line];
    m.lines.erase(line);
    t.line_removed(m, line, was);
    return Outcome::made();
}

Outcome remove_sidedef(wad::Map& m, geo::Topology& t, int side)
{
    if (!m.sides.has(side)) return Outcome::refused("No sidedef " + std::to_string(side));
    if (const std::vector<int>& users = t.lines_of_side(side); !users.empty())
        return Outcome::refused("Sidedef " + std::to_string(side) + " is used by linedef " +
                                std::to_string(users.front()));
    // Read before the erase, after which this number belongs to the next sidedef or to none.
    const int sector = m.sides[side].sect_idx;
    m.sides.erase(side);
    for (wad::Linedef& l : m.lines) {
        // A side left out (kNoIndex) stays out.
        if (l.side_idx != wad::kNoIndex && l.side_idx > side) --l.side_idx;
        if (l.side2_idx != wad::kNoIndex && l.side2_idx > side) --l.side2_idx;
    }
    t.side_removed(side, sector);
    return Outcome::made();
}

Outcome remove_sector(wad::Map& m, geo::Topology& t, int sector)
{
    if (!m.sects.has(sector)) return Outcome::refused("No sector " + std::to_string(sector));
    if (const std::vector<int>& in = t.sides_of(sector); !in.empty())
        return Outcome::refused("Sector " + std::to_string(sector) + " is used by sidedef " +
                                std::to_string(in.front()));
    m.sects.erase(sector);
    for (wad::Sidedef& s : m.sides)
        if (s.sect_idx > sector) --s.sect_idx;
    t.sector_removed(sector);
    return Outcome::made();
}

// This form and the three after it build an index for one call and then drop it. A run of removals
// is better made with one index passed along, which the other forms keep up to date.
Outcome remove_vertex(wad::Map& m, int v)
{
    geo::Topology t(m);
    return remove_vertex(m, t, v);
}

Outcome remove_linedef(wad::Map& m, int line)
{
    geo::Topology t(m);
    return remove_linedef(m, t, line);
}

Outcome remove_sidedef(wad::Map& m, int side)
{
    geo::Topology t(m);
    return remove_sidedef(m, t, side);
}

Outcome remove_sector(wad::Map& m, int sector)
{
    geo::Topology t(m);
    return remove_sector(m, t, sector);
}

// `line` must exist, as its record is read before anything checks it. The sidedef numbers are
// taken first because the record goes with the linedef. With sides 4 and 7, removing 7 first
// leaves 4 as it is; removing 4 first would turn 7 into 6.
void remove_linedef_and_lone_sides(wad::Map& m, geo::Topology& t, int line)
{
    const int a = m.lines[line].side_idx;
    const int b = m.lines[line].side2_idx;
    (void)remove_linedef(m, t, line);
    // The higher one first, so that the lower keeps its number.
    std::vector<int> sides{std::max(a, b)};
    // A sidedef used on both sides is listed once; a second round would meet whichever sidedef had
    // moved into its number.
    if (a != b) sides.push_back(std::min(a, b));
    for (int side : sides)
        if (m.sides.has(side) && t.lines_of_side(side).empty()) (void)remove_sidedef(m, t, side);
}

// Neither `line` nor the references in `now` are checked. The old record is copied before it is
// overwritten, since the index needs it to see what changed.
void change_line(wad::Map& m, geo::Topology& t, int line, const wad::Linedef& now)
{
    const wad::Linedef was = m.lines[line];
    m.lines[line] = now;
    t.line_changed(m, line, was);
}

// `sector` is not checked and must fit 16 bits, or the cast would store another number.
void change_side_sector(wad::Map& m, geo::Topology& t, int side, int sector)
{
    const int was = m.sides[side].sect_idx;
    m.sides[side].sect_idx = static_cast<uint16_t>(sector);
    t.side_changed(m, side, was);
}

// The numbers come out in increasing order. To remove them all, go from the back: with 2 and 5,
// removing 2 first would turn 5 into 4. References to vertexes the map lacks are passed over, as
// they would fall outside `used`.
std::vector<int> unused_vertexes(const wad::Map& m)
{
    std::vector<bool> used(static_cast<size_t>(m.verts.count()), false);
    for (const wad::Linedef& l : m.lines)
        for (int v : {int{l.from}, int{l.to}})
            if (m.verts.has(v)) used[static_cast<size_t>(v)] = true;
    std::vector<int> out;
    for (int v = 0; v < m.verts.count(); ++v)
        if (!used[static_cast<size_t>(v)]) out.push_back(v);
    return out;
}

std::vector<int> unused_sidedefs(const wad::Map& m)
{
    std::vector<bool> used(static_cast<size_t>(m.sides.count()), false);
    for (const wad::Linedef& l : m.lines)
        for (int s : {int{l.side_idx}, int{l.side2_idx}})
            if (m.sides.has(s)) used[static_cast<size_t>(s)] = true;
    std::vector<int> out;
    for (int s = 0; s < m.sides.count(); ++s)
        if (!used[static_cast<size_t>(s)]) out.push_back(s);
    return out;
}

// Judged by sidedefs alone: a sector named only by a sidedef that no linedef uses still counts as
// used. Unused sidedefs therefore have to go before this finds all the sectors that they held.
std::vector<int> unused_sectors(const wad::Map& m)
{
    std::vector<bool> used(static_cast<size_t>(m.sects.count()), false);
    for (const wad::Sidedef& s : m.sides)
        if (m.sects.has(s.sect_idx)) used[static_cast<size_t>(s.sect_idx)] = true;
    std::vector<int> out;
    for (int k = 0; k < m.sects.count(); ++k)
        if (!used[static_cast<size_t>(k)]) out.push_back(k);
    return out;
}

// As the map loader builds them: sideline[j] the highest linedef using
// sidedef j (-1: none); each sector's list the sideline of its used
// sidedefs in increasing j, ended by -1; sectline[k] where k's list starts.
void write_cross_references(wad::Map& m, const geo::Topology& t)
{
    // `t` must match `m`, since its sidedef numbers index sideline directly.
    const int sides = m.sides.count();
    const int sectors = m.sects.count();
    m.sideline.assign(static_cast<size_t>(sides), -1);
    for (int j = 0; j < sides; ++j) m.sideline[static_cast<size_t>(j)] = t.line_of_side(j);
    m.sectline.assign(static_cast<size_t>(sectors), -1);
    m.linelist.clear();
    // Room for one entry per sidedef and one closing -1 per sector.
    m.linelist.reserve(static_cast<size_t>(sides + sectors));
    for (int k = 0; k < sectors; ++k) {
        // If sector 0 has sidedefs 0, 1 and 2 with sidelines 5, -1 and 5, its list is 5, 5, -1:
        // the unused sidedef is skipped and the linedef appears twice. Sector 1 then starts at 3.
        // A sector without used sidedefs still gets a start, which points at its -1.
        m.sectline[static_cast<size_t>(k)] = static_cast<int>(m.linelist.size());
        for (int j : t.sides_of(k))
            if (const int l = m.sideline[static_cast<size_t>(j)]; l >= 0) m.linelist.push_back(l);
        m.linelist.push_back(-1);
    }
}

// For callers with no index at hand; the one built here lasts just for the call.
void rebuild_cross_references(wad::Map& m)
{
    write_cross_references(m, geo::Topology(m));
}

} // namespace shape
