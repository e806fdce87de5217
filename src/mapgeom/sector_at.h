// The sector a point of the map lies in, by the map's own lines: the one
// lookup the view, the drawing, the checks and the node check share.
#pragma once

#include "mapgeom/line_cells.h"
#include "mapgeom/topology.h"
#include "wad/map.h"

namespace geo {

// The sector whose closed boundary holds (x, y), or -1 outside every
// sector: the side facing the point of the nearest linedef a ray from it
// to +x meets.  A point on a linedef (or on a vertex) is in the sector on
// the front side of the lowest-numbered linedef it lies on (its back when
// it has no front side); a ray that meets a vertex first takes the
// linedef there that bounds the region it comes from.
//
// A linedef with one sector on both sides parts no sectors (mappers draw
// such lines inside a sector for effects, and round a sector that borrows
// another's look); the map checks pass through them, so that a thing's
// sector is the one round it whatever is drawn there.
enum class InnerLines { Count, PassThrough };
int sector_at(const wad::Map& m, const Topology& t, double x, double y,
              InnerLines inner = InnerLines::Count);
// The same on the lines by place of one pass of the map checks.
int sector_at(const wad::Map& m, const LineCells& cells, double x, double y,
              InnerLines inner = InnerLines::Count);

// Which side of linedef `line` (x, y) lies on: 0 the front (right of the
// line from its from vertex to its to vertex, and on the line itself),
// 1 the back.
int side_of(const wad::Map& m, int line, double x, double y);

} // namespace geo
