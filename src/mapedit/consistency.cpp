// The check every edit must pass: the map's indexes all in range, and no
// linedef that has collapsed to a point.
#include <string>

#include "mapedit/mapedit.h"

namespace shape {

namespace {

std::string out_of_range(const char* record, int i, const char* what, int value, int count)
{
    return std::string(record) + " " + std::to_string(i) + " uses " + what + " " +
           std::to_string(value) + ", the map has " + std::to_string(count);
}

} // namespace

// Gives the first fault found as a line of text, or "" when there is none. Linedefs are gone
// through before sidedefs, so a fault in a linedef hides one in a sidedef.
std::string map_consistency(const wad::Map& m)
{
    for (int i = 0; i < m.lines.count(); ++i) {
        const wad::Linedef& l = m.lines[i];
        for (int v : {int{l.from}, int{l.to}})
            if (!m.verts.has(v)) return out_of_range("linedef", i, "vertex", v, m.verts.count());
        // A side may be absent, which kNoIndex stands for; a sidedef's sector, checked further
        // down, has no such exception.
        for (int s : {int{l.side_idx}, int{l.side2_idx}})
            if (s != wad::kNoIndex && !m.sides.has(s))
                return out_of_range("linedef", i, "sidedef", s, m.sides.count());
        if (l.from == l.to)
            return "linedef " + std::to_string(i) + " uses vertex " + std::to_string(l.from) +
                   " twice";
        // Both ends are known to be in range by now, so they can be read. Two different vertexes
        // at the same place also make a linedef without length.
        const wad::Vertex a = m.verts[l.from], b = m.verts[l.to];
        if (a.x == b.x && a.y == b.y)
            return "linedef " + std::to_string(i) + " has length zero at (" + std::to_string(a.x) +
                   ", " + std::to_string(a.y) + ")";
    }
    for (int j = 0; j < m.sides.count(); ++j) {
        const int k = m.sides[j].sect_idx;
        if (!m.sects.has(k)) return out_of_range("sidedef", j, "sector", k, m.sects.count());
    }
    return "";
}

} // namespace shape
