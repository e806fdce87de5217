// Removing a record renumbers every record after it, so every reference to
// those is lowered by one; a record still referred to is never removed, so
// no reference is left pointing at nothing.
#include <algorithm>
#include <string>

#include "mapedit/mapedit.h"
#include "mapedit/renumber.h"

namespace shape {

namespace {

bool line_uses_vertex(const wad::Linedef& l, int v)
{
    return l.from == v || l.to == v;
}

} // namespace

int sidedef_uses(const wad::Map& m, int side)
{
    int uses = 0;
    for (const wad::Linedef& l : m.lines) uses += (l.side_idx == side) + (l.side2_idx == side);
    return uses;
}

Outcome remove_vertex(wad::Map& m, int v)
{
    if (!m.verts.has(v)) return Outcome::refused("No vertex " + std::to_string(v));
    for (int i = 0; i < m.lines.count(); ++i)
        if (line_uses_vertex(m.lines[i], v))
            return Outcome::refused("Vertex " + std::to_string(v) + " is used by linedef " +
                                    std::to_string(i));
    m.verts.erase(v);
    for (wad::Linedef& l : m.lines) {
        if (l.from > v) --l.from;
        if (l.to > v) --l.to;
    }
    return Outcome::made();
}

Outcome remove_linedef(wad::Map& m, int line)
{
    if (!m.lines.has(line)) return Outcome::refused("No linedef " + std::to_string(line));
    // Nothing in the records names a linedef by its number.
    m.lines.erase(line);
    return Outcome::made();
}

Outcome remove_sidedef(wad::Map& m, int side)
{
    if (!m.sides.has(side)) return Outcome::refused("No sidedef " + std::to_string(side));
    for (int i = 0; i < m.lines.count(); ++i)
        if (m.lines[i].side_idx == side || m.lines[i].side2_idx == side)
            return Outcome::refused("Sidedef " + std::to_string(side) + " is used by linedef " +
                                    std::to_string(i));
    m.sides.erase(side);
    for (wad::Linedef& l : m.lines) {
        // A side left out (kNoIndex) stays out.
        if (l.side_idx != wad::kNoIndex && l.side_idx > side) --l.side_idx;
        if (l.side2_idx != wad::kNoIndex && l.side2_idx > side) --l.side2_idx;
    }
    return Outcome::made();
}

Outcome remove_sector(wad::Map& m, int sector)
{
    if (!m.sects.has(sector)) return Outcome::refused("No sector " + std::to_string(sector));
    for (int j = 0; j < m.sides.count(); ++j)
        if (m.sides[j].sect_idx == sector)
            return Outcome::refused("Sector " + std::to_string(sector) + " is used by sidedef " +
                                    std::to_string(j));
    m.sects.erase(sector);
    for (wad::Sidedef& s : m.sides)
        if (s.sect_idx > sector) --s.sect_idx;
    return Outcome::made();
}

void remove_linedef_and_lone_sides(wad::Map& m, int line)
{
    const int a = m.lines[line].side_idx;
    const int b = m.lines[line].side2_idx;
    (void)remove_linedef(m, line);
    // The higher one first, so that the lower keeps its number.
    std::vector<int> sides{std::max(a, b)};
    if (a != b) sides.push_back(std::min(a, b));
    for (int side : sides)
        if (m.sides.has(side) && sidedef_uses(m, side) == 0) (void)remove_sidedef(m, side);
}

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
void rebuild_cross_references(wad::Map& m)
{
    const int sides = m.sides.count();
    const int sectors = m.sects.count();
    m.sideline.assign(static_cast<size_t>(sides), -1);
    for (int i = 0; i < m.lines.count(); ++i)
        for (int which = 0; which < 2; ++which)
            if (const int s = m.sidedef_on(m.lines[i], which); s >= 0)
                m.sideline[static_cast<size_t>(s)] = i;

    const auto sector_of = [&](int j) {
        return m.sideline[static_cast<size_t>(j)] >= 0 ? m.sector_of(m.sides[j]) : -1;
    };
    std::vector<int> per_sector(static_cast<size_t>(sectors), 0);
    size_t used = 0;
    for (int j = 0; j < sides; ++j)
        if (const int k = sector_of(j); k >= 0) {
            ++per_sector[static_cast<size_t>(k)];
            ++used;
        }
    m.sectline.assign(static_cast<size_t>(sectors), -1);
    m.linelist.assign(used + static_cast<size_t>(sectors), -1);
    std::vector<int> next(static_cast<size_t>(sectors));
    int at = 0;
    for (int k = 0; k < sectors; ++k) {
        m.sectline[static_cast<size_t>(k)] = at;
        next[static_cast<size_t>(k)] = at;
        at += per_sector[static_cast<size_t>(k)];
        m.linelist[static_cast<size_t>(at++)] = -1;
    }
    for (int j = 0; j < sides; ++j)
        if (const int k = sector_of(j); k >= 0)
            m.linelist[static_cast<size_t>(next[static_cast<size_t>(k)]++)] =
                m.sideline[static_cast<size_t>(j)];
}

} // namespace shape
