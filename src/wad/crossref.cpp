// Loading a whole map for the view: its record lumps, a check that every
// index between them is in range (the view follows them without looking),
// and the cross references from sidedefs to linedefs and from sectors to
// their linedefs.
#include <cstdio>
#include <new>
#include <string>

#include "wad/wad.h"

namespace wad {

namespace {

// "MAP03 in x.wad: LINEDEFS 20 names sidedef 40, the map has 28", whole:
// the screen that shows it fits it to its own line.
std::string bad_reference(const std::string& where, const char* lump, int record, const char* what,
                          int value, int count)
{
    return where + ": " + lump + " " + std::to_string(record) + " names " + what + " " +
           std::to_string(value) + ", the map has " + std::to_string(count);
}

// The first index of the map that points outside its lump, or "".  A
// linedef may have no sidedef on either side (kNoIndex): it is drawn all
// the same.
std::string check_references(const Map& m, const std::string& where)
{
    const auto side_ok = [&m](int side) { return side == kNoIndex || m.sides.has(side); };
    for (int i = 0; i < m.lines.count(); ++i) {
        const Linedef& l = m.lines[i];
        if (!m.verts.has(l.from))
            return bad_reference(where, "LINEDEFS", i, "vertex", l.from, m.verts.count());
        if (!m.verts.has(l.to))
            return bad_reference(where, "LINEDEFS", i, "vertex", l.to, m.verts.count());
        if (!side_ok(l.side_idx))
            return bad_reference(where, "LINEDEFS", i, "sidedef", l.side_idx, m.sides.count());
        if (!side_ok(l.side2_idx))
            return bad_reference(where, "LINEDEFS", i, "sidedef", l.side2_idx, m.sides.count());
    }
    for (int j = 0; j < m.sides.count(); ++j) {
        const Sidedef& s = m.sides[j];
        if (!m.sects.has(s.sect_idx))
            return bad_reference(where, "SIDEDEFS", j, "sector", s.sect_idx, m.sects.count());
    }
    return "";
}

// A cross-reference array of `entries` ints, all -1.  Memory for it that
// cannot be had is fatal.
Status allocate(std::vector<int>& array, size_t entries)
{
    try {
        array.assign(entries, -1);
    } catch (const std::bad_alloc&) {
        char text[96];
        std::snprintf(text, sizeof text, "Error: Unable to allocate %zu bytes of memory(using far)",
                      entries * sizeof(int));
        return Status::fatal(text);
    }
    return {};
}

Status build_sideline(Map& m)
{
    if (Status got = allocate(m.sideline, static_cast<size_t>(m.sides.count())); !got) return got;
    for (int i = 0; i < m.lines.count(); ++i) {
        for (int which = 0; which < 2; ++which) {
            const int s = m.sidedef_on(m.lines[i], which);
            if (s >= 0) m.sideline[s] = i;
        }
    }
    return {};
}

// Sector k's list holds sideline[j] for its sidedefs j in increasing j, then
// -1.  One counting pass sizes every list, so the whole build is linear.
// A sidedef that no linedef uses bounds nothing and is left out.
Status build_sector_lists(Map& m)
{
    if (Status got = allocate(m.sectline, static_cast<size_t>(m.sects.count())); !got) return got;
    std::vector<int> per_sector(static_cast<size_t>(m.sects.count()), 0);
    size_t used = 0;
    for (int j = 0; j < m.sides.count(); ++j) {
        if (m.sideline[j] < 0) continue;
        ++per_sector[m.sides[j].sect_idx];
        ++used;
    }
    if (Status got = allocate(m.linelist, used + static_cast<size_t>(m.sects.count())); !got)
        return got;
    std::vector<int> next(static_cast<size_t>(m.sects.count()));
    int k = 0;
    for (int s = 0; s < m.sects.count(); ++s) {
        m.sectline[s] = k;
        next[s] = k;
        k += per_sector[s];
        m.linelist[k++] = -1;
    }
    for (int j = 0; j < m.sides.count(); ++j) {
        if (m.sideline[j] < 0) continue;
        m.linelist[next[m.sides[j].sect_idx]++] = m.sideline[j];
    }
    return {};
}

} // namespace

Result<Map> Wad::load_map(MapId id) const
{
    static const int order[] = {MAPLUMP_THINGS, MAPLUMP_LINES, MAPLUMP_SIDES,  MAPLUMP_VERTS,
                                MAPLUMP_NODES,  MAPLUMP_SECTS, MAPLUMP_SSECTS, MAPLUMP_SEGS};
    if (!present(id)) return Status::failure(absent_map_message(id));
    Map m(id);
    for (int code : order) {
        // The node lumps of a map not built yet stay unloaded and empty.
        if (!has_lump(id, code)) continue;
        if (Status loaded = load_lump(m, code); !loaded) return loaded;
    }
    if (std::string bad = check_references(m, map_in_wad(id)); !bad.empty())
        return Status::failure(bad);
    if (Status built = build_sideline(m); !built) return built;
    if (Status built = build_sector_lists(m); !built) return built;
    return m;
}

} // namespace wad
