// The split as the drawing makes it: its new vertex goes at the end of the
// vertexes, after points of the drawing not yet joined, so that their
// numbers hold.
#pragma once

#include <cstdint>

#include "mapedit/mapedit.h"
#include "mapgeom/topology.h"
#include "wad/map.h"

namespace shape {

// split_linedef with the new vertex last.  index: the new vertex.
Outcome split_linedef_at_end(wad::Map& m, geo::Topology& t, int line, int16_t x, int16_t y);

} // namespace shape
