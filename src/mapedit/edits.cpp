// The edits of a map's shape.  Each checks everything it needs before it
// changes a record, so that a refused edit leaves the map as it was.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "mapedit/mapedit.h"
#include "mapedit/renumber.h"

namespace shape {

namespace {

std::string num(int i)
{
    return std::to_string(i);
}

Outcome no_vertex(int v)
{
    return Outcome::refused("No vertex " + num(v));
}
Outcome no_linedef(int line)
{
    return Outcome::refused("No linedef " + num(line));
}

bool same_place(wad::Vertex a, wad::Vertex b)
{
    return a.x == b.x && a.y == b.y;
}

// A linedef of zero length: the same vertex twice or two in one place.
bool collapsed(const wad::Map& m, const wad::Linedef& l)
{
    return l.from == l.to || same_place(m.verts[l.from], m.verts[l.to]);
}

int rounded_length(wad::Vertex a, wad::Vertex b)
{
    return static_cast<int>(std::lround(std::hypot(double(b.x) - a.x, double(b.y) - a.y)));
}

// The other end of a linedef that has vertex v at one end.
int other_end(const wad::Linedef& l, int v)
{
    return l.from == v ? l.to : l.from;
}

} // namespace

Outcome move_vertex(wad::Map& m, int v, int16_t x, int16_t y)
{
    if (!m.verts.has(v)) return no_vertex(v);
    const wad::Vertex to{x, y};
    for (int i = 0; i < m.lines.count(); ++i) {
        const wad::Linedef& l = m.lines[i];
        if (l.from != v && l.to != v) continue;
        const int w = other_end(l, v);
        if (w != v && m.verts.has(w) && same_place(m.verts[w], to))
            return Outcome::refused("Vertex " + num(v) + " would lie on vertex " + num(w));
    }
    m.verts[v] = to;
    return Outcome::made(v);
}

Outcome move_vertexes(wad::Map& m, const std::vector<int>& vs, int dx, int dy)
{
    std::vector<bool> moving(static_cast<size_t>(m.verts.count()), false);
    for (int v : vs) {
        if (!m.verts.has(v)) return no_vertex(v);
        const long x = long{m.verts[v].x} + dx, y = long{m.verts[v].y} + dy;
        if (x < std::numeric_limits<int16_t>::min() || x > std::numeric_limits<int16_t>::max() ||
            y < std::numeric_limits<int16_t>::min() || y > std::numeric_limits<int16_t>::max())
            return Outcome::refused("Vertex " + num(v) + " would go off the map");
        moving[static_cast<size_t>(v)] = true;
    }
    const auto moved = [&](int v) {
        wad::Vertex p = m.verts[v];
        if (moving[static_cast<size_t>(v)]) {
            p.x = static_cast<int16_t>(p.x + dx);
            p.y = static_cast<int16_t>(p.y + dy);
        }
        return p;
    };
    for (int i = 0; i < m.lines.count(); ++i) {
        const wad::Linedef& l = m.lines[i];
        if (!m.has_ends(l) || l.from == l.to) continue;
        if (moving[static_cast<size_t>(l.from)] == moving[static_cast<size_t>(l.to)]) continue;
        if (same_place(moved(l.from), moved(l.to)))
            return Outcome::refused("Linedef " + num(i) + " would have length zero");
    }
    for (int v = 0; v < m.verts.count(); ++v)
        if (moving[static_cast<size_t>(v)]) m.verts[v] = moved(v);
    return Outcome::made();
}

Outcome join_vertex(wad::Map& m, int from, int into)
{
    if (!m.verts.has(from)) return no_vertex(from);
    if (!m.verts.has(into)) return no_vertex(into);
    if (from == into) return Outcome::refused("Vertex " + num(from) + " cannot join itself");
    std::vector<int> changed;
    for (int i = 0; i < m.lines.count(); ++i) {
        wad::Linedef& l = m.lines[i];
        if (l.from != from && l.to != from) continue;
        if (l.from == from) l.from = static_cast<uint16_t>(into);
        if (l.to == from) l.to = static_cast<uint16_t>(into);
        changed.push_back(i);
    }
    // From the highest, so that the lower numbers still hold.
    for (auto i = changed.rbegin(); i != changed.rend(); ++i)
        if (collapsed(m, m.lines[*i])) remove_linedef_and_lone_sides(m, *i);
    (void)remove_vertex(m, from);
    rebuild_cross_references(m);
    return Outcome::made(into > from ? into - 1 : into);
}

Outcome split_linedef(wad::Map& m, int line, int16_t x, int16_t y)
{
    if (!m.lines.has(line)) return no_linedef(line);
    const wad::Linedef old = m.lines[line];
    if (!m.has_ends(old)) return no_linedef(line);
    const wad::Vertex at{x, y};
    if (same_place(at, m.verts[old.from]) || same_place(at, m.verts[old.to]))
        return Outcome::refused("Cannot split linedef " + num(line) + " at an end");
    if (m.verts.count() + 1 > wad::kMaxRecords || m.lines.count() + 1 > wad::kMaxRecords ||
        m.sides.count() + 2 > wad::kMaxRecords)
        return Outcome::refused("The map has no room for more records");

    const int first = rounded_length(m.verts[old.from], at);
    const int second = rounded_length(at, m.verts[old.to]);
    const int vertex = new_vertex_slot(m);
    m.verts.insert(vertex, at);

    wad::Linedef added = old;
    added.from = static_cast<uint16_t>(vertex);
    m.lines[line].to = static_cast<uint16_t>(vertex);
    if (m.sides.has(old.side_idx)) {
        // The front runs from `from`: the second part's texture starts
        // where the first part's ends.
        wad::Sidedef front = m.sides[old.side_idx];
        front.xoff = static_cast<int16_t>(front.xoff + first);
        added.side_idx = static_cast<uint16_t>(m.sides.count());
        m.sides.insert(m.sides.count(), front);
    }
    if (m.sides.has(old.side2_idx)) {
        // The back runs from `to`: the new part starts there as the whole
        // did, and the old part starts where the new one ends.
        const wad::Sidedef back = m.sides[old.side2_idx];
        added.side2_idx = static_cast<uint16_t>(m.sides.count());
        m.sides.insert(m.sides.count(), back);
        if (sidedef_uses(m, old.side2_idx) == 1) {
            wad::Sidedef& kept = m.sides[old.side2_idx];
            kept.xoff = static_cast<int16_t>(kept.xoff + second);
        }
    }
    m.lines.insert(m.lines.count(), added);
    rebuild_cross_references(m);
    return Outcome::made(vertex);
}

Outcome delete_vertex(wad::Map& m, int v)
{
    if (!m.verts.has(v)) return no_vertex(v);
    std::vector<int> meeting;
    for (int i = 0; i < m.lines.count(); ++i)
        if (m.lines[i].from == v || m.lines[i].to == v) meeting.push_back(i);
    if (meeting.size() != 2)
        return Outcome::refused("Vertex " + num(v) + ": " + num(int(meeting.size())) +
                                (meeting.size() == 1 ? " linedef" : " linedefs") + " meet, not 2");
    const int kept = meeting[0], dropped = meeting[1];
    for (int i : meeting)
        if (m.lines[i].from == m.lines[i].to)
            return Outcome::refused("Linedef " + num(i) + " uses vertex " + num(v) + " twice");
    const int a = other_end(m.lines[kept], v), b = other_end(m.lines[dropped], v);
    if (!m.verts.has(a) || !m.verts.has(b)) return no_vertex(m.verts.has(a) ? b : a);
    if (a == b || same_place(m.verts[a], m.verts[b]))
        return Outcome::refused("Linedef " + num(kept) + " would have length zero");

    wad::Linedef& joined = m.lines[kept];
    if (joined.to == v)
        joined.to = static_cast<uint16_t>(b);
    else
        joined.from = static_cast<uint16_t>(b);
    remove_linedef_and_lone_sides(m, dropped); // above `kept`: its number holds
    (void)remove_vertex(m, v);
    rebuild_cross_references(m);
    return Outcome::made(kept);
}

Outcome delete_linedef(wad::Map& m, int line)
{
    if (!m.lines.has(line)) return no_linedef(line);
    int front = m.sector_on(m.lines[line], 0);
    const int back = m.sector_on(m.lines[line], 1);
    const bool merging = front != -1 && back != -1 && front != back;
    if (merging)
        for (wad::Sidedef& s : m.sides)
            if (s.sect_idx == back) s.sect_idx = static_cast<uint16_t>(front);
    remove_linedef_and_lone_sides(m, line);
    if (merging && remove_sector(m, back) && back < front) --front;
    rebuild_cross_references(m);
    return Outcome::made(front);
}

Outcome flip_linedef(wad::Map& m, int line)
{
    if (!m.lines.has(line)) return no_linedef(line);
    wad::Linedef& l = m.lines[line];
    std::swap(l.from, l.to);
    // The sides swap with it unless the front would be left without one.
    if (l.side2_idx != wad::kNoIndex) std::swap(l.side_idx, l.side2_idx);
    rebuild_cross_references(m);
    return Outcome::made(line);
}

} // namespace shape
