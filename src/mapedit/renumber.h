// The record removals the edits share, beyond those in mapedit.h, each
// keeping the map's topology index up to date as it goes.
#pragma once

#include "mapgeom/topology.h"
#include "wad/map.h"

namespace shape {

// How many linedef sides (front or back) name sidedef `side`.
int sidedef_uses(const wad::Map& m, int side);
// Linedef `line` removed, then each of its sidedefs that nothing else uses.
void remove_linedef_and_lone_sides(wad::Map& m, geo::Topology& t, int line);
// A linedef's record changed to `now`, and the index told.
void change_line(wad::Map& m, geo::Topology& t, int line, const wad::Linedef& now);
// Sidedef `side` moved into `sector`, and the index told.
void change_side_sector(wad::Map& m, geo::Topology& t, int side, int sector);

} // namespace shape
