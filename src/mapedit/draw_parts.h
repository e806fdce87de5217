// The pieces of a drawing (draw.h) that work on the map as it grows: the
// chain of points made into vertexes and linedefs, and the regions the
// linedefs enclose traced as loops.
#pragma once

#include <vector>

#include "mapedit/draw.h"
#include "mapgeom/topology.h"
#include "wad/map.h"

namespace shape::drawing {

// The map being drawn into with its index, and which of its linedefs the
// drawing added (a split linedef's new part counts as what the split one
// was).  The index follows the chain's vertexes, splits and linedefs.
struct Work {
    wad::Map& m;
    geo::Topology t;
    std::vector<bool> fresh; // one per linedef
    bool failed = false;     // a split found no room: the drawing cannot be made
};

// The vertex at point p: the existing one there, a new one splitting the
// linedef p lies on, or a new one on its own.
int vertex_for(Work& w, DrawPoint p);
// Linedefs from vertex a to vertex b, through every vertex on the way and
// every linedef crossed (split where it is crossed); a piece that an
// existing linedef already joins adds nothing.
void add_segment(Work& w, int a, int b);

// A linedef the drawing works with: its ends two vertexes of the map at two
// places.
inline bool usable(const wad::Map& m, const wad::Linedef& l)
{
    return m.has_ends(l) && l.from != l.to &&
           (m.verts[l.from].x != m.verts[l.to].x || m.verts[l.from].y != m.verts[l.to].y);
}

// A half of a linedef: 2 * line runs from its from vertex to its to
// vertex, with the line's front on its right; 2 * line + 1 the other way,
// with the back on its right.
inline int line_of(int half)
{
    return half / 2;
}
inline bool backward(int half)
{
    return half % 2 != 0;
}

// The region on the right of each half, found by walking round it: at
// every vertex the walk takes the first linedef counterclockwise from the
// way it came, so it keeps the region on its right.
class FaceTracer {
public:
    explicit FaceTracer(const wad::Map& m);
    struct Loop {
        std::vector<int> halves;
        // Twice the signed area (counterclockwise positive): negative for
        // a region enclosed by its loop, zero or positive for the outside
        // of a group of linedefs.
        double area2 = 0;
        bool encloses() const { return area2 < 0; }
    };
    // The region on the right of `half` (each region one number), -1 for
    // a linedef of length zero or with a vertex out of range.
    int face_of(int half);
    const Loop& loop(int face) const { return loops_[static_cast<size_t>(face)]; }
    // Every region traced so far; trace_all() traces the rest.
    int faces() const { return static_cast<int>(loops_.size()); }
    void trace_all();

private:
    const wad::Map& m_;
    std::vector<std::vector<int>> leaving_; // per vertex: halves that start there, counterclockwise
    std::vector<int> place_; // per half: where it stands in its vertex's list, -1 unusable
    std::vector<int> face_;  // per half: its region once traced, -1 before
    std::vector<Loop> loops_;

    int tail(int half) const;
    int head(int half) const;
    int next(int half) const;
};

// Whether (x, y) lies inside the polygon of the loop's vertexes.
bool inside(const wad::Map& m, const FaceTracer::Loop& loop, double x, double y);

} // namespace shape::drawing
