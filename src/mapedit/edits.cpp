// The edits of a map's shape.  Each checks everything it needs before it
// changes a record, so that a refused edit leaves the map as it was.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "mapedit/mapedit.h"
#include "mapedit/renumber.h"
#include "mapedit/split.h"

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

// Texture offsets are whole units, so the length is rounded to the nearest: (0,0) to (10,10) is
// 14.14 and gives 14.
int rounded_length(wad::Vertex a, wad::Vertex b)
{
    return static_cast<int>(std::lround(std::hypot(double(b.x) - a.x, double(b.y) - a.y)));
}

// The other end of a linedef that has vertex v at one end.
int other_end(const wad::Linedef& l, int v)
{
    return l.from == v ? l.to : l.from;
}

// Whether linedef `line` can be split at (x, y): refused at an end, or
// when the map has no room for the records a split adds.
Outcome split_fits(const wad::Map& m, int line, int16_t x, int16_t y)
{
    if (!m.lines.has(line)) return no_linedef(line);
    const wad::Linedef& old = m.lines[line];
    if (!m.has_ends(old)) return no_linedef(line);
    const wad::Vertex at{x, y};
    if (same_place(at, m.verts[old.from]) || same_place(at, m.verts[old.to]))
        return Outcome::refused("Cannot split linedef " + num(line) + " at an end");
    if (m.verts.count() + 1 > wad::kMaxRecords || m.lines.count() + 1 > wad::kMaxRecords ||
        m.sides.count() + 2 > wad::kMaxRecords)
        return Outcome::refused("The map has no room for more records");
    return Outcome::made();
}

} // namespace

Outcome move_vertex(wad::Map& m, geo::Topology& t, int v, int16_t x, int16_t y)
{
    if (!m.verts.has(v)) return no_vertex(v);
    const wad::Vertex to{x, y};
    for (int i : t.lines_at(v)) {
        const int w = other_end(m.lines[i], v);
        if (w != v && m.verts.has(w) && same_place(m.verts[w], to))
            return Outcome::refused("Vertex " + num(v) + " would lie on vertex " + num(w));
    }
    const wad::Vertex was = m.verts[v];
    m.verts[v] = to;
    t.vertex_moved(m, v, was);
    return Outcome::made(v);
}

Outcome move_vertexes(wad::Map& m, geo::Topology& t, const std::vector<int>& vs, int dx, int dy)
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
    // Only a linedef with one end moving can close up, and it has a moving end.
    std::vector<int> touched;
    for (int v : vs) touched.insert(touched.end(), t.lines_at(v).begin(), t.lines_at(v).end());
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    for (int i : touched) {
        const wad::Linedef& l = m.lines[i];
        if (!m.has_ends(l) || l.from == l.to) continue;
        if (moving[static_cast<size_t>(l.from)] == moving[static_cast<size_t>(l.to)]) continue;
        if (same_place(moved(l.from), moved(l.to)))
            return Outcome::refused("Linedef " + num(i) + " would have length zero");
    }
    for (int v = 0; v < m.verts.count(); ++v) {
        if (!moving[static_cast<size_t>(v)]) continue;
        const wad::Vertex was = m.verts[v];
        m.verts[v] = moved(v);
        // One at a time, so that the index sees each linedef's other end
        // where the map has it.
        t.vertex_moved(m, v, was);
    }
    return Outcome::made();
}

Outcome join_vertex(wad::Map& m, geo::Topology& t, int from, int into)
{
    if (!m.verts.has(from)) return no_vertex(from);
    if (!m.verts.has(into)) return no_vertex(into);
    if (from == into) return Outcome::refused("Vertex " + num(from) + " cannot join itself");
    const std::vector<int> changed = t.lines_at(from);
    for (int i : changed) {
        wad::Linedef l = m.lines[i];
        if (l.from == from) l.from = static_cast<uint16_t>(into);
        if (l.to == from) l.to = static_cast<uint16_t>(into);
        change_line(m, t, i, l);
    }
    // From the highest, so that the lower numbers still hold.
    for (auto i = changed.rbegin(); i != changed.rend(); ++i)
        if (collapsed(m, m.lines[*i])) remove_linedef_and_lone_sides(m, t, *i);
    (void)remove_vertex(m, t, from);
    write_cross_references(m, t);
    return Outcome::made(into > from ? into - 1 : into);
}

namespace {

// The split, with its new vertex at `vertex` (which no linedef uses yet).
Outcome split_at(wad::Map& m, geo::Topology& t, int line, wad::Vertex at, int vertex)
{
    const wad::Linedef old = m.lines[line];
    const int first = rounded_length(m.verts[old.from], at);
    const int second = rounded_length(at, m.verts[old.to]);
    m.verts.insert(vertex, at);
    t.vertex_inserted(m, vertex);

    wad::Linedef added = old;
    added.from = static_cast<uint16_t>(vertex);
    wad::Linedef shortened = old;
    shortened.to = static_cast<uint16_t>(vertex);
    change_line(m, t, line, shortened);
    if (m.sides.has(old.side_idx)) {
        // The front runs from `from`: the second part's texture starts
        // where the first part's ends.
        wad::Sidedef front = m.sides[old.side_idx];
        front.xoff = static_cast<int16_t>(front.xoff + first);
        added.side_idx = static_cast<uint16_t>(m.sides.count());
        m.sides.insert(m.sides.count(), front);
        t.side_inserted(m, m.sides.count() - 1);
    }
    if (m.sides.has(old.side2_idx)) {
        // The back runs from `to`: the new part starts there as the whole
        // did, and the old part starts where the new one ends.
        const wad::Sidedef back = m.sides[old.side2_idx];
        added.side2_idx = static_cast<uint16_t>(m.sides.count());
        m.sides.insert(m.sides.count(), back);
        t.side_inserted(m, m.sides.count() - 1);
        if (t.side_uses(m, old.side2_idx) == 1) {
            wad::Sidedef& kept = m.sides[old.side2_idx];
            kept.xoff = static_cast<int16_t>(kept.xoff + second);
        }
    }
    m.lines.insert(m.lines.count(), added);
    t.line_inserted(m, m.lines.count() - 1);
    write_cross_references(m, t);
    return Outcome::made(vertex);
}

} // namespace

Outcome split_linedef_at_end(wad::Map& m, geo::Topology& t, int line, int16_t x, int16_t y)
{
    if (Outcome fit = split_fits(m, line, x, y); !fit) return fit;
    return split_at(m, t, line, {x, y}, m.verts.count());
}

Outcome split_linedef(wad::Map& m, geo::Topology& t, int line, int16_t x, int16_t y)
{
    if (Outcome fit = split_fits(m, line, x, y); !fit) return fit;
    return split_at(m, t, line, {x, y}, new_vertex_slot(m, t));
}

Outcome delete_vertex(wad::Map& m, geo::Topology& t, int v)
{
    if (!m.verts.has(v)) return no_vertex(v);
    const std::vector<int> meeting = t.lines_at(v);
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

    wad::Linedef joined = m.lines[kept];
    if (joined.to == v)
        joined.to = static_cast<uint16_t>(b);
    else
        joined.from = static_cast<uint16_t>(b);
    change_line(m, t, kept, joined);
    remove_linedef_and_lone_sides(m, t, dropped); // above `kept`: its number holds
    (void)remove_vertex(m, t, v);
    write_cross_references(m, t);
    return Outcome::made(kept);
}

Outcome delete_linedef(wad::Map& m, geo::Topology& t, int line)
{
    if (!m.lines.has(line)) return no_linedef(line);
    int front = m.sector_on(m.lines[line], 0);
    const int back = m.sector_on(m.lines[line], 1);
    const bool merging = front != -1 && back != -1 && front != back;
    if (merging) {
        const std::vector<int> moved = t.sides_of(back);
        for (int s : moved) change_side_sector(m, t, s, front);
    }
    remove_linedef_and_lone_sides(m, t, line);
    if (merging && remove_sector(m, t, back) && back < front) --front;
    write_cross_references(m, t);
    return Outcome::made(front);
}

Outcome flip_linedef(wad::Map& m, geo::Topology& t, int line)
{
    if (!m.lines.has(line)) return no_linedef(line);
    wad::Linedef l = m.lines[line];
    std::swap(l.from, l.to);
    // The sides swap with it unless the front would be left without one.
    if (l.side2_idx != wad::kNoIndex) std::swap(l.side_idx, l.side2_idx);
    change_line(m, t, line, l);
    write_cross_references(m, t);
    return Outcome::made(line);
}

// Without an index: one built for the edit.
Outcome move_vertex(wad::Map& m, int v, int16_t x, int16_t y)
{
    geo::Topology t(m);
    return move_vertex(m, t, v, x, y);
}

Outcome move_vertexes(wad::Map& m, const std::vector<int>& vs, int dx, int dy)
{
    geo::Topology t(m);
    return move_vertexes(m, t, vs, dx, dy);
}

Outcome join_vertex(wad::Map& m, int from, int into)
{
    geo::Topology t(m);
    return join_vertex(m, t, from, into);
}

Outcome split_linedef(wad::Map& m, int line, int16_t x, int16_t y)
{
    geo::Topology t(m);
    return split_linedef(m, t, line, x, y);
}

Outcome delete_vertex(wad::Map& m, int v)
{
    geo::Topology t(m);
    return delete_vertex(m, t, v);
}

Outcome delete_linedef(wad::Map& m, int line)
{
    geo::Topology t(m);
    return delete_linedef(m, t, line);
}

Outcome flip_linedef(wad::Map& m, int line)
{
    geo::Topology t(m);
    return flip_linedef(m, t, line);
}

} // namespace shape
