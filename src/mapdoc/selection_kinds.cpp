/*
 * Turns the records chosen of one kind into those of another by walking the map and its topology.
 * converted() picks one helper for the pair of kinds; the helpers append numbers freely, with
 * repeats, and Selection::set() at the end drops the repeats and sorts. The topology must belong
 * to the map as it is now, since its numbers index the map's records directly.
 */
#include "mapdoc/selection_kinds.h"

#include <algorithm>
#include <vector>

namespace doc {

namespace {

using Records = std::vector<uint16_t>;

// An end the map lacks is skipped, so a linedef with a bad index adds only its valid end. Ends
// shared by neighbouring linedefs come out more than once.
void add_line_ends(const wad::Map& m, int line, Records& out)
{
    const wad::Linedef& l = m.lines[line];
    if (m.verts.has(l.from)) out.push_back(l.from);
    if (m.verts.has(l.to)) out.push_back(l.to);
}

// The linedefs with a side in sector k.
Records lines_of_sector(const geo::Topology& t, int k)
{
    // A linedef with both sides in the sector appears twice, which does no harm to the callers
    // here: one tests membership, the other feeds set().
    Records out;
    for (int side : t.sides_of(k))
        for (int line : t.lines_of_side(side)) out.push_back(static_cast<uint16_t>(line));
    return out;
}

Records from_sectors(const Selection& s, Kind to, const wad::Map& m, const geo::Topology& t)
{
    Records out;
    for (uint16_t k : s.of(Kind::Sectors)) {
        // The sidedefs come straight from the topology, so one that no linedef shows is included
        // too.
        if (to == Kind::Sidedefs) {
            for (int side : t.sides_of(k)) out.push_back(static_cast<uint16_t>(side));
            continue;
        }
        for (uint16_t line : lines_of_sector(t, k)) {
            if (to == Kind::Linedefs) out.push_back(line);
            if (to == Kind::Vertexes) add_line_ends(m, line, out);
        }
    }
    return out;
}

Records from_linedefs(const Selection& s, Kind to, const wad::Map& m, const geo::Topology& t)
{
    Records out;
    for (uint16_t line : s.of(Kind::Linedefs)) {
        if (to == Kind::Vertexes) add_line_ends(m, line, out);
        if (to == Kind::Sidedefs)
            for (int which : {0, 1})
                if (const int side = m.sidedef_on(m.lines[line], which); side >= 0)
                    out.push_back(static_cast<uint16_t>(side));
    }
    // This looks from the sector's side, as one linedef says nothing of the rest: a sector with
    // linedefs 4, 5 and 6 is left out while only 4 and 5 are chosen.
    if (to == Kind::Sectors)
        for (int k = 0; k < m.sects.count(); ++k) {
            const Records lines = lines_of_sector(t, k);
            // all_of is true for an empty list, so without the first test a sector with no
            // linedefs would count as chosen.
            if (!lines.empty() && std::all_of(lines.begin(), lines.end(), [&](uint16_t l) {
                    return s.contains(Kind::Linedefs, l);
                }))
                out.push_back(static_cast<uint16_t>(k));
        }
    return out;
}

Records from_vertexes(const Selection& s, const wad::Map& m)
{
    Records out;
    for (int line = 0; line < m.lines.count(); ++line) {
        const wad::Linedef& l = m.lines[line];
        if (s.contains(Kind::Vertexes, l.from) && s.contains(Kind::Vertexes, l.to))
            out.push_back(static_cast<uint16_t>(line));
    }
    return out;
}

} // namespace

Selection converted(const Selection& s, Kind from, Kind to, const wad::Map& m,
                    const geo::Topology& t)
{
    Selection out;
    if (from == to) {
        out.set(to, s.of(from));
        return out;
    }
    // Stays empty for a pair that none of the lines below handles, and the result then has nothing
    // chosen.
    Records records;
    if (from == Kind::Sectors && to != Kind::Things) records = from_sectors(s, to, m, t);
    if (from == Kind::Linedefs && to != Kind::Things) records = from_linedefs(s, to, m, t);
    if (from == Kind::Vertexes && to == Kind::Linedefs) records = from_vertexes(s, m);
    if (from == Kind::Sidedefs && to == Kind::Linedefs)
        for (uint16_t side : s.of(Kind::Sidedefs))
            for (int line : t.lines_of_side(side)) records.push_back(static_cast<uint16_t>(line));
    out.set(to, std::move(records));
    return out;
}

} // namespace doc
