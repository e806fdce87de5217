// Auto-align: the x offsets of walls joined end to end set so that their
// texture runs on from one wall to the next without a jump.
#include <cmath>

#include "mapedit/construction_parts.h"
#include "mapedit/constructions.h"

namespace shape {

namespace {

const char (&part_of(const wad::Sidedef& s, Part p))[8]
{
    return p == Part::Middle ? s.middle : p == Part::Upper ? s.upper : s.lower;
}

// A sidedef as a wall: the linedef showing it and the vertexes it runs
// between, in the direction its texture runs (left to right seen from its
// sector).
struct Wall {
    int side = -1;
    int start = -1, end = -1;
    int length = 0;
};

Wall wall_of(const wad::Map& m, int line, int which)
{
    const wad::Linedef& l = m.lines[line];
    Wall w;
    w.side = m.sidedef_on(l, which);
    w.start = which == 0 ? l.from : l.to;
    w.end = which == 0 ? l.to : l.from;
    const wad::Vertex a = m.verts[l.from], b = m.verts[l.to];
    w.length = static_cast<int>(std::lround(std::hypot(double(b.x) - a.x, double(b.y) - a.y)));
    return w;
}

// The one wall that goes on from `from` at its end (forward) or at its
// start (backward), with the same texture; none at a fork, at another
// texture, or at a sidedef several linedefs share.
Wall next_wall(const wad::Map& m, const geo::Topology& t, const Wall& from, int line, Part p,
               const std::string& texture, bool forward)
{
    const int at = forward ? from.end : from.start;
    Wall found;
    int candidates = 0;
    for (int l : t.lines_at(at)) {
        if (l == line || !m.has_ends(m.lines[l])) continue;
        for (int which : {0, 1}) {
            const Wall w = wall_of(m, l, which);
            if (w.side < 0 || (forward ? w.start : w.end) != at) continue;
            if (parts::texture_in(part_of(m.sides[w.side], p)) != texture) continue;
            ++candidates;
            found = w;
        }
    }
    if (candidates != 1 || t.lines_of_side(found.side).size() != 1) return {};
    return found;
}

int16_t wrapped(long x, int width)
{
    if (width > 0) x = ((x % width) + width) % width;
    return static_cast<int16_t>(x);
}

} // namespace

Part aligned_part(const wad::Sidedef& s)
{
    if (!parts::texture_in(s.middle).empty()) return Part::Middle;
    if (!parts::texture_in(s.upper).empty()) return Part::Upper;
    return Part::Lower;
}

std::string aligned_texture(const wad::Sidedef& s)
{
    return parts::texture_in(part_of(s, aligned_part(s)));
}

Outcome align_walls(wad::Map& m, const geo::Topology& t, int side, int width, bool also_y)
{
    if (!m.sides.has(side)) return Outcome::refused("No sidedef " + std::to_string(side));
    const int line = t.line_of_side(side);
    if (line < 0 || !m.has_ends(m.lines[line]))
        return Outcome::refused("Sidedef " + std::to_string(side) + " is on no linedef");
    const Part p = aligned_part(m.sides[side]);
    const std::string texture = aligned_texture(m.sides[side]);
    if (texture.empty())
        return Outcome::refused("Sidedef " + std::to_string(side) + " has no texture");
    const wad::Linedef& l = m.lines[line];
    const Wall first = wall_of(m, line, m.sidedef_on(l, 0) == side ? 0 : 1);
    const int16_t y = m.sides[side].yoff;
    std::vector<bool> seen(static_cast<size_t>(m.sides.count()), false);
    seen[static_cast<size_t>(side)] = true;
    int changed = 1;
    for (bool forward : {true, false}) {
        Wall at = first;
        int at_line = line;
        for (;;) {
            const Wall next = next_wall(m, t, at, at_line, p, texture, forward);
            if (next.side < 0 || seen[static_cast<size_t>(next.side)]) break;
            seen[static_cast<size_t>(next.side)] = true;
            const int16_t x = m.sides[at.side].xoff;
            m.sides[next.side].xoff = forward ? wrapped(long{x} + at.length, width)
                                              : wrapped(long{x} - next.length, width);
            if (also_y) m.sides[next.side].yoff = y;
            at_line = t.lines_of_side(next.side).front();
            at = next;
            ++changed;
        }
    }
    return Outcome::made(changed);
}

Outcome reset_x_offsets(wad::Map& m, const std::vector<int>& sides)
{
    for (int s : sides)
        if (!m.sides.has(s)) return Outcome::refused("No sidedef " + std::to_string(s));
    for (int s : sides) m.sides[s].xoff = 0;
    return Outcome::made(static_cast<int>(sides.size()));
}

} // namespace shape
