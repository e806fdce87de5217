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
// The sectors removed with their sidedefs and the linedefs only they use,
// and the vertexes those linedefs leave unused.  A linedef between a
// removed sector and one that stays becomes that sector's wall
// (mapedit/wall.h).  index: how many sectors.
Outcome delete_sectors(wad::Map& m, geo::Topology& t, std::vector<int> sectors);
// Each vertex removed with the linedefs that use it (each as
// delete_linedef removes it), then every sector no sidedef uses.
// index: how many vertexes.
Outcome delete_vertexes(wad::Map& m, geo::Topology& t, std::vector<int> vertexes);

} // namespace shape
