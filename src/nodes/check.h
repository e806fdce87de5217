// A check of a map's node lumps against its geometry, as an engine relies
// on them: for the tests, for --build-nodes and for the map checks.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "mapgeom/line_cells.h"
#include "mapgeom/topology.h"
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

// One problem of check() with what it means for an engine and the record
// it is about, for the map checks to list and show.
struct Finding {
    // Broken: a lump names what is not there (an engine may crash); stale:
    // the lumps hold together but do not fit the map's shape any more.
    enum class Fault { Broken, Stale } fault = Fault::Broken;
    enum class About { Lumps, Thing, Linedef } about = About::Lumps;
    int index = -1;   // the thing or linedef, -1 for the lumps as a whole
    int x = 0, y = 0; // where in the map: the thing, the seg, the node's partition
    std::string text; // the line check() gives
};
// The sector of each thing is looked up in the lines by place
// (geo::LineCells), built once the lumps hold together.
std::vector<Finding> findings(const wad::Map& m, size_t limit = 20);
// The same on a topology index kept up to date with the map (the map
// document's), which spares building one: the sector of each thing is
// looked up in its grid.
std::vector<Finding> findings(const wad::Map& m, const geo::Topology& t, size_t limit = 20);
// The same on the lines by place of one pass of the map checks.
std::vector<Finding> findings(const wad::Map& m, const geo::LineCells& cells, size_t limit = 20);

// Whether the map's nodes are in the extended format (XNOD or ZNOD in
// NODES, SEGS and SSECTORS empty), which check() reads as well.
bool has_extended_nodes(const wad::Map& m);

// The sector the point (x, y) lies in by the map's own lines where they
// leave no doubt: the side facing it of the nearest linedef a ray from it
// crosses, when the rays in all four directions agree (a ray through a
// vertex has no say).  None outside the map, on a side with no sidedef, on
// a line itself, or where the rays disagree: a node builder may put such a
// place on either side, so the check does not hold it against the nodes.
// Where it answers, the answer is geo::sector_at's; the rays look at the
// lines of the topology index's grid cells they pass through.
std::optional<int> sector_at(const wad::Map& m, const geo::Topology& t, double x, double y);
// The same for a map without an index, which builds the lines by place
// (geo::LineCells) for the lookup.
std::optional<int> sector_at(const wad::Map& m, double x, double y);

// The sector of the subsector the BSP walk from (x, y) ends in; none when
// the walk leaves the lumps.
std::optional<int> bsp_sector_at(const wad::Map& m, int x, int y);

} // namespace nodes
