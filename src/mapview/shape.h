// Changing a map's shape: moving, joining, splitting and deleting vertexes
// and linedefs, flipping a linedef, and the sector that holds a point.  All
// of it works on the records alone (no screen); removing a record renumbers
// the records after it and every reference to them, so that the map holds
// together after any sequence of these.  The cross references the view
// follows are built again by every operation that changes the map.
#pragma once

#include <cstdint>
#include <string>

#include "wad/map.h"

namespace mv::shape {

// Which side of linedef `l` the point (x, y) lies on: true for the front
// (right of from -> to, as the game has it), also for a point on the line.
bool on_front(const wad::Map& m, int l, double x, double y);
// The sector that holds map point (x, y): the sector of the side facing
// the point of the nearest linedef straight to its right (a point on a
// linedef belongs to its front).  -1 outside every sector.
int sector_at(const wad::Map& m, double x, double y);
// How many linedefs start or end at vertex `vx`.
int lines_at_vertex(const wad::Map& m, int vx);
// The vertexes of sector `k`: those of every linedef with a side in it.
std::vector<int> sector_vertexes(const wad::Map& m, int k);

// The linedefs of vertex `from` use vertex `onto`; those that then start
// and end at the same vertex go, and so does `from`.
void join_vertex(wad::Map& m, int from, int onto);
// Linedef `l` split at (x, y): a new vertex there, and a new linedef from
// it to the old end (appended) with new sidedefs that copy the old ones,
// offsets advanced so that the textures run on.  The new vertex's number.
int split_linedef(wad::Map& m, int l, int16_t x, int16_t y);
// Vertex `vx` where exactly two linedefs meet joined into one: the first
// keeps its sides and runs to the second's far end.  Otherwise nothing
// changes and the answer says why; "" when done.
std::string delete_vertex(wad::Map& m, int vx);
// Linedef `l` with the sidedefs nothing else uses.  Between two sectors the
// back one's sidedefs go to the front sector, and the back sector goes when
// nothing uses it any more.
void delete_linedef(wad::Map& m, int l);
// Linedef `l` turned round: its vertexes and its two sides swapped (a
// one-sided linedef keeps its side in front).
void flip_linedef(wad::Map& m, int l);

// sideline, sectline and linelist built again from the records.
void rebuild_cross_references(wad::Map& m);
// "" when every reference is in range and no linedef is of length zero or
// uses one vertex twice; otherwise what is wrong first.
std::string consistency(const wad::Map& m);

} // namespace mv::shape
