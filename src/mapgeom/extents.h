// The full extents of a map: the box around its vertexes, widened by a
// margin, and the view window that shows all of it.
#pragma once

#include "mapgeom/scale.h"
#include "wad/map.h"

namespace geo {

inline constexpr int kMargin = 80;

struct Extents {
    // Bounding box of all vertexes, widened by kMargin on every side.
    int xmin, xmax, ymin, ymax;
    // The full view: the box as the window, its centre, zoom 1.0.
    SCALE window;
};

// The box of a map without vertexes is inverted: it keeps the starting
// values (+-5000) widened by the margin.
Extents map_extents(const wad::Map& m);

// What the view shows of a map made from nothing, before its first vertex:
// the square from -kEmptyMapReach to kEmptyMapReach, as a room is drawn
// about the origin.
inline constexpr int kEmptyMapReach = 1024;
Extents empty_map_extents();

} // namespace geo
