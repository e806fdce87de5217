// A drawn chain made into vertexes and linedefs: its points land on the
// vertexes and linedefs they touch, and each segment is broken wherever it
// passes a vertex or crosses a linedef, so that the new linedefs meet the
// old ones only at shared vertexes.
#include <algorithm>
#include <cmath>
#include <vector>

#include "mapedit/draw_parts.h"

namespace shape::drawing {

namespace {

struct Point {
    double x, y;
};

Point at(const wad::Map& m, int v)
{
    return {double(m.verts[v].x), double(m.verts[v].y)};
}

double cross(Point o, Point a, Point b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// How far p lies from segment a-b, and where along it (0 at a, 1 at b).
double distance(Point p, Point a, Point b, double& t)
{
    const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
    t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The map's own vertex at (x, y), or -1; the node builder's vertexes (the
// drawing leaves them out of the work) are no part of it.
int vertex_at(const wad::Map& m, int16_t x, int16_t y)
{
    for (int v = 0; v < m.verts.count(); ++v)
        if (m.verts[v].x == x && m.verts[v].y == y) return v;
    return -1;
}

// Linedef `line` split at (x, y), the new part drawn or not as the old one
// was; the new vertex.
int split(Work& w, int line, int16_t x, int16_t y)
{
    const Outcome done = split_linedef(w.m, line, x, y);
    if (done) {
        w.fresh.push_back(w.fresh[static_cast<size_t>(line)]);
        // The split put its vertex after the last one a linedef uses, which
        // may be before points of the drawing not yet joined: it goes to
        // the end, after them, so that their numbers hold.
        const int last = w.m.verts.count() - 1;
        if (done.index == last) return last;
        const wad::Vertex at = w.m.verts[done.index];
        w.m.verts.erase(done.index);
        w.m.verts.insert(last, at);
        for (wad::Linedef& l : w.m.lines) {
            if (l.from == done.index) l.from = static_cast<uint16_t>(last);
            if (l.to == done.index) l.to = static_cast<uint16_t>(last);
        }
        return last;
    }
    // No room for the split: the drawing is refused as a whole.
    w.failed = true;
    w.m.verts.insert(w.m.verts.count(), wad::Vertex{x, y});
    return w.m.verts.count() - 1;
}

// Where the segment meets something on its way: a vertex it passes
// through, or a linedef it crosses at (x, y).
struct Meeting {
    double t;
    int vertex = -1;
    int line = -1;
    int16_t x = 0, y = 0;
};

void join(Work& w, int u, int v)
{
    if (u == v) return;
    for (const wad::Linedef& l : w.m.lines)
        if ((l.from == u && l.to == v) || (l.from == v && l.to == u)) return;
    w.m.lines.insert(w.m.lines.count(),
                     wad::Linedef{static_cast<uint16_t>(u), static_cast<uint16_t>(v), 0, 0, 0,
                                  wad::kNoIndex, wad::kNoIndex});
    w.fresh.push_back(true);
}

} // namespace

int vertex_for(Work& w, DrawPoint p)
{
    wad::Map& m = w.m;
    if (const int v = vertex_at(m, p.x, p.y); v >= 0) return v;
    double t = 0;
    const int line = nearest_linedef(m, p.x, p.y, kOnLine, &t);
    if (line >= 0 && t > 0 && t < 1 && usable(m, m.lines[line])) return split(w, line, p.x, p.y);
    m.verts.insert(m.verts.count(), wad::Vertex{p.x, p.y});
    return m.verts.count() - 1;
}

void add_segment(Work& w, int a, int b)
{
    wad::Map& m = w.m;
    if (a == b) return;
    const Point pa = at(m, a), pb = at(m, b);
    std::vector<bool> used(static_cast<size_t>(m.verts.count()), false);
    for (const wad::Linedef& l : m.lines)
        if (usable(m, l))
            used[static_cast<size_t>(l.from)] = used[static_cast<size_t>(l.to)] = true;

    std::vector<Meeting> meetings;
    const auto on_way = [&](int v, double& t) {
        return v != a && v != b && distance(at(m, v), pa, pb, t) <= kOnLine && t > 0 && t < 1;
    };
    for (int v = 0; v < m.verts.count(); ++v) {
        double t = 0;
        if (used[static_cast<size_t>(v)] && on_way(v, t)) meetings.push_back({t, v});
    }
    for (int i = 0; i < m.lines.count(); ++i) {
        const wad::Linedef& l = m.lines[i];
        if (!usable(m, l) || l.from == a || l.from == b || l.to == a || l.to == b) continue;
        double t = 0;
        if (on_way(l.from, t) || on_way(l.to, t)) continue; // met at that vertex
        const Point c = at(m, l.from), d = at(m, l.to);
        if (distance(pa, c, d, t) <= kOnLine || distance(pb, c, d, t) <= kOnLine) continue;
        const double denom = (pb.x - pa.x) * (d.y - c.y) - (pb.y - pa.y) * (d.x - c.x);
        if (denom == 0) continue;                       // parallel: any meeting is at a vertex
        const double along = cross(pa, c, d) / denom;   // on a-b
        const double across = cross(pa, c, pb) / denom; // on c-d
        if (!(along > 0 && along < 1 && across > 0 && across < 1)) continue;
        const double x = std::round(pa.x + along * (pb.x - pa.x));
        const double y = std::round(pa.y + along * (pb.y - pa.y));
        meetings.push_back({along, -1, i, static_cast<int16_t>(x), static_cast<int16_t>(y)});
    }
    std::sort(meetings.begin(), meetings.end(),
              [](const Meeting& p, const Meeting& q) { return p.t < q.t; });

    int from = a;
    for (const Meeting& meet : meetings) {
        int v = meet.vertex;
        if (v < 0) {
            v = vertex_at(m, meet.x, meet.y);
            if (v < 0) v = split(w, meet.line, meet.x, meet.y);
        }
        join(w, from, v);
        from = v;
    }
    join(w, from, b);
}

} // namespace shape::drawing
