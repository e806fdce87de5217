// What lies at a point of the map or meets at a record, in map units, on
// the topology index.
#include <algorithm>

#include "mapedit/mapedit.h"
#include "mapgeom/sector_at.h"

namespace shape {

int side_of(const wad::Map& m, int line, double x, double y)
{
    return geo::side_of(m, line, x, y);
}

int new_vertex_slot(const wad::Map& m)
{
    // -1 stands for no linedef at all and gives slot 0. The clamp keeps the slot within the list
    // when a linedef names a vertex past the end.
    int highest = -1;
    for (const wad::Linedef& l : m.lines) highest = std::max({highest, int{l.from}, int{l.to}});
    return std::clamp(highest + 1, 0, m.verts.count());
}

int new_vertex_slot(const wad::Map& m, const geo::Topology& t)
{
    // Searches down from the last vertex, so it passes over just the vertexes at the end that no
    // linedef uses.
    for (int v = m.verts.count() - 1; v >= 0; --v)
        if (!t.lines_at(v).empty()) return v + 1;
    return 0;
}

int lines_at_vertex(const geo::Topology& t, int v)
{
    return static_cast<int>(t.lines_at(v).size());
}

int lines_at_vertex(const wad::Map& m, int v)
{
    return lines_at_vertex(geo::Topology(m), v);
}

std::vector<int> vertexes_of_sector(const wad::Map& m, const geo::Topology& t, int s)
{
    std::vector<int> out;
    for (int side : t.sides_of(s))
        for (int l : t.lines_of_side(side)) {
            out.push_back(m.lines[l].from);
            out.push_back(m.lines[l].to);
        }
    // Linedefs that meet share a vertex: a square room of four linedefs gathers eight entries and
    // keeps four.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::vector<int> vertexes_of_sector(const wad::Map& m, int s)
{
    return vertexes_of_sector(m, geo::Topology(m), s);
}

} // namespace shape
