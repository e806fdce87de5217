// Where problems are shown, and names as text: what every group of checks
// uses.
#include <cctype>
#include <cstring>

#include "checks/groups.h"

namespace checks {

// A name that fills all eight bytes has no terminating zero, so strnlen stops the read at the
// array's end.
std::string name8(const char (&name)[8])
{
    std::string text(name, strnlen(name, sizeof name));
    // toupper is undefined for negative values, which a plain char above 127 may be.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

Place line_place(const MapIndex& index, int line)
{
    const Segment& s = index.segment(line);
    // The midpoint loses its fraction towards zero: ends at x -3 and 0 give -1.
    if (s.usable) return {static_cast<int>((s.x1 + s.x2) / 2), static_cast<int>((s.y1 + s.y2) / 2)};
    const wad::Linedef& l = index.map.lines[line];
    for (int v : {l.from, l.to})
        if (index.vertex_ok(v)) return vertex_place(index, v);
    // An unusable linedef with neither end in range gets the default place.
    return {};
}

Place vertex_place(const MapIndex& index, int vertex)
{
    // The caller must have checked the number with vertex_ok.
    return {index.map.verts[vertex].x, index.map.verts[vertex].y};
}

Place sector_place(const MapIndex& index, int sector)
{
    const int l = index.first_line_of(sector);
    return l >= 0 ? line_place(index, l) : Place{};
}

} // namespace checks
