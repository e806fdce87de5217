// Picking: the vertex or linedef nearest a point within a reach, looked up
// in the topology's grids.  The reach is measured in a pick space: map
// units, or the pixels of a view window, whose two axes are scaled on
// their own (a map stretched to fill the screen's map area), so that "within
// 8 pixels" on the screen is no one distance in map units.
//
//   const geo::PickSpace screen = geo::PickSpace::pixels(scale, area);
//   int v = geo::nearest_vertex(map, topology, screen, {px, py}, 8.0);
#pragma once

#include "mapgeom/scale.h"
#include "mapgeom/segment.h"
#include "mapgeom/topology.h"
#include "wad/map.h"

namespace geo {

class PickSpace {
public:
    // Distances in map units: a point is where the map has it.
    static PickSpace map_units() { return {}; }
    // Distances in the pixels of view window `s` over the spans `a`, points
    // placed as map_to_pixel_exact() places them.
    static PickSpace pixels(const SCALE& s, Area a);

    // Map point (x, y) in this space.
    Point place(int x, int y) const;
    // A box of map points holding every one whose place lies within
    // `reach` of p (a little more, never less).
    struct Box {
        double x0, y0, x1, y1;
    };
    Box map_box(Point p, double reach) const;

private:
    bool pixels_ = false;
    SCALE window_{};
    Area area_{};
};

// The vertex placed nearest p within `reach`, leaving out `except`; -1 when
// none is.  Of two as near, the lower number.
int nearest_vertex(const wad::Map& m, const Topology& t, const PickSpace& space, Point p,
                   double reach, int except = -1);
// The linedef whose segment passes nearest p within `reach`, -1 when none
// does; *along, when given, is where the nearest point lies on it (0 at
// its from vertex, 1 at its to vertex, in the pick space).  Of two as
// near, the lower number.
int nearest_linedef(const wad::Map& m, const Topology& t, const PickSpace& space, Point p,
                    double reach, double* along = nullptr);

} // namespace geo
