// Edits of many records at once, for the records chosen in the view.  Each
// is the single edit made one record at a time, the highest number first,
// so that the numbers of the records still to go stay as they were (then
// the sectors no sidedef uses are removed), and ends with the map, its index and
// its cross references as that sequence leaves them.
#pragma once

#include <vector>

#include "mapedit/mapedit.h"

namespace shape {

// Things removed.  index: how many.
Outcome delete_things(wad::Map& m, std::vector<int> things);
// Each linedef removed as delete_linedef removes one: with the sidedefs
// nothing else uses, merging the sectors it parted.  Then every sector
// no sidedef uses goes too (a room taken away whole leaves no sector
// behind).  index: how many.
Outcome delete_linedefs(wad::Map& m, geo::Topology& t, std::vector<int> lines);
// Each vertex removed with the linedefs that use it (each as
// delete_linedef removes it), then every sector no sidedef uses.
// index: how many vertexes.
Outcome delete_vertexes(wad::Map& m, geo::Topology& t, std::vector<int> vertexes);
// Each sidedef taken off the linedefs that show it.  A linedef left with
// one side keeps that side as its front (turned round when it was the
// back, so that it still faces its sector) and becomes a wall: impassable,
// not two-sided, and a side without a middle texture (used by that
// linedef alone) takes its lower texture, else its upper, as its wall, as
// drawing a room against a wall does the other way round.  A linedef whose
// every side goes is removed as delete_linedef removes one.  Then the
// sidedefs nothing uses any more, and the sectors.  index: how many.
Outcome delete_sidedefs(wad::Map& m, geo::Topology& t, std::vector<int> sides);
// Every sidedef in the sectors deleted as delete_sidedefs deletes them: a
// linedef between a sector that goes and one that stays becomes the wall
// of the one that stays, any other goes; the sectors go with their last
// sidedef.  The things in them stay.  index: how many sectors.
Outcome delete_sectors(wad::Map& m, geo::Topology& t, std::vector<int> sectors);

} // namespace shape
