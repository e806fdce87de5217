// A check of a map's node lumps against its geometry, as an engine relies
// on them: for the tests, for --build-nodes and for the map checks.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "wad/map.h"

namespace nodes {

// Every problem found, each one line ("SEGS 12 does not lie on LINEDEFS 7");
// empty when the lumps hold.  Checked: every seg references valid vertices
// and a valid linedef and side, and lies on its linedef; every subsector's
// segs are in range; every node's children are in range and its bounding
// boxes contain them; and the walk down the BSP from every thing's position
// ends in a subsector of the sector the geometry puts the thing in.  At most
// `limit` problems are listed.
std::vector<std::string> check(const wad::Map& m, size_t limit = 20);

// The sector the point (x, y) lies in by the map's own lines: the side
// facing it of the nearest linedef a ray from it crosses, when the rays in
// all four directions agree (a ray through a vertex has no say).  None
// outside the map, on a side with no sidedef, on a line itself, or where
// the rays disagree.
std::optional<int> sector_at(const wad::Map& m, double x, double y);

// The sector of the subsector the BSP walk from (x, y) ends in; none when
// the walk leaves the lumps.
std::optional<int> bsp_sector_at(const wad::Map& m, int x, int y);

} // namespace nodes
