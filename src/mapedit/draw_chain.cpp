// A drawn chain made into vertexes and linedefs: its points land on the
// vertexes and linedefs they touch, and each segment is broken wherever it
// passes a vertex or crosses a linedef, so that the new linedefs meet the
// old ones only at shared vertexes.
#include <algorithm>
#include <cmath>
#include <vector>

#include "mapedit/draw_parts.h"
#include "mapedit/split.h"
#include "mapgeom/pick.h"
#include "mapgeom/segment.h"

namespace shape::drawing {

namespace {

using geo::Point;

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
    return geo::segment_distance(p, a, b, t);
}

// The map's own vertex at (x, y), or -1; the node builder's vertexes (the
// drawing leaves them out of the work) are no part of it.
int vertex_at(const Work& w, int16_t x, int16_t y)
{
    int found = -1;
    w.t.vertex_grid().in_box(x, y, x, y, [&](int v) {
        if (w.m.verts[v].x == x && w.m.verts[v].y == y && (found < 0 || v < found)) found = v;
    });
    return found;
}

// A vertex of the drawing's own, last.
void add_vertex(Work& w, int16_t x, int16_t y)
{
    w.m.verts.insert(w.m.verts.count(), wad::Vertex{x, y});
    w.t.vertex_inserted(w.m, w.m.verts.count() - 1);
}

// Linedef `line` split at (x, y), the new part drawn or not as the old one
// was; the new vertex.  It goes last, after points of the drawing not yet
// joined, so that their numbers hold.
int split(Work& w, int line, int16_t x, int16_t y)
{
    const Outcome done = split_linedef_at_end(w.m, w.t, line, x, y);
    if (done) {
        w.fresh.push_back(w.fresh[static_cast<size_t>(line)]);
        return done.index;
    }
    // No room for the split: the drawing is refused as a whole.
    w.failed = true;
    add_vertex(w, x, y);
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

// Vertexes u and v joined by a new linedef, unless one joins them already
// or they lie at one place (two vertexes of the map on top of each other,
// met one after the other): a linedef of no length is no wall.
void join(Work& w, int u, int v)
{
    if (u == v) return;
    if (w.m.verts[u].x == w.m.verts[v].x && w.m.verts[u].y == w.m.verts[v].y) return;
    for (int i : w.t.lines_at(u)) {
        const wad::Linedef& l = w.m.lines[i];
        if ((l.from == u && l.to == v) || (l.from == v && l.to == u)) return;
    }
    w.m.lines.insert(w.m.lines.count(),
                     wad::Linedef{static_cast<uint16_t>(u), static_cast<uint16_t>(v), 0, 0, 0,
                                  wad::kNoIndex, wad::kNoIndex});
    w.t.line_inserted(w.m, w.m.lines.count() - 1);
    w.fresh.push_back(true);
}

} // namespace

int vertex_for(Work& w, DrawPoint p)
{
    wad::Map& m = w.m;
    if (const int v = vertex_at(w, p.x, p.y); v >= 0) return v;
    double t = 0;
    const int line = geo::nearest_linedef(m, w.t, geo::PickSpace::map_units(),
                                          {double(p.x), double(p.y)}, kOnLine, &t);
    if (line >= 0 && t > 0 && t < 1 && usable(m, m.lines[line])) return split(w, line, p.x, p.y);
    add_vertex(w, p.x, p.y);
    return m.verts.count() - 1;
}

void add_segment(Work& w, int a, int b)
{
    wad::Map& m = w.m;
    if (a == b) return;
    const Point pa = at(m, a), pb = at(m, b);
    const auto used = [&](int v) {
        for (int l : w.t.lines_at(v))
            if (usable(m, m.lines[l])) return true;
        return false;
    };
    // What lies near the segment's box, in increasing number: the meetings
    // are sorted by where they lie from the order found.
    const auto near_segment = [&](const geo::Grid& grid) {
        std::vector<int> near;
        grid.in_box(std::min(pa.x, pb.x) - kOnLine, std::min(pa.y, pb.y) - kOnLine,
                    std::max(pa.x, pb.x) + kOnLine, std::max(pa.y, pb.y) + kOnLine,
                    [&](int i) { near.push_back(i); });
        std::sort(near.begin(), near.end());
        return near;
    };

    std::vector<Meeting> meetings;
    const auto on_way = [&](int v, double& t) {
        return v != a && v != b && distance(at(m, v), pa, pb, t) <= kOnLine && t > 0 && t < 1;
    };
    for (int v : near_segment(w.t.vertex_grid())) {
        double t = 0;
        if (used(v) && on_way(v, t)) meetings.push_back({t, v});
    }
    for (int i : near_segment(w.t.line_grid())) {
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
            v = vertex_at(w, meet.x, meet.y);
            if (v < 0) v = split(w, meet.line, meet.x, meet.y);
        }
        join(w, from, v);
        from = v;
    }
    join(w, from, b);
}

} // namespace shape::drawing
